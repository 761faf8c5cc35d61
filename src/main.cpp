#include <cstdio>

int main() {
    std::puts("housebreak " HB_VERSION);
    return 0;
}
