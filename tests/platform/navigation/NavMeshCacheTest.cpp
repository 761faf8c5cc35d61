// A navmesh once built is kept on disk and read back by later loads of the same geometry: what is read must be what
// was built, and anything else (another geometry, a damaged file) must not be taken for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include <cmath>
#include <cstring>

#include <DetourNavMesh.h>

#include "platform/core/CoreFixture.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"

namespace hb::test {
namespace {

namespace fs = std::filesystem;

/// A folder of its own, removed afterwards.
struct TempFolder {
    TempFolder() {
        // mkdtemp() writes the final name over the six X's, so it needs a string of its own that
        // may be changed. If it fails, path stays empty.
        std::string pattern = (fs::temp_directory_path() / "hb-navcache-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all() reports a failure there instead of throwing, which a
        // destructor must not do. The check for an empty path skips a folder that was never made.
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
    fs::path path;
};

NavGeometry floorGeometry() {
    NavGeometry g;
    // A centre and three half axes: the slab reaches from -10 to 10 in x and z, and its top lies
    // at -0.5 + 0.5 = 0, the height the paths are asked for at.
    g.addBox({0.0f, -0.5f, 0.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 10.0f});
    // Both corners are the same, so the focus is a single point at (1, 0, 1).
    g.focus = NavBox{{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}};
    return g;
}

// Reads to the end in binary; a file that cannot be opened gives no bytes.
std::vector<unsigned char> fileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::vector<unsigned char>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

TEST(NavMeshCacheKey, changes_with_the_geometry_the_focus_and_the_settings_and_only_with_them) {
    const NavMeshSettings settings;
    const std::uint64_t key = navMeshCache::keyOf(floorGeometry(), settings);
    // The geometry is built a second time here, so equal keys mean that the contents count and not
    // where they lie in memory.
    EXPECT_EQ(navMeshCache::keyOf(floorGeometry(), settings), key);

    NavGeometry moved = floorGeometry();
    // One coordinate of one corner, by a hundredth: a change this small must already lead to
    // another file.
    moved.vertices[0] += 0.01f;
    EXPECT_NE(navMeshCache::keyOf(moved, settings), key) << "a corner moved";
    NavGeometry more = floorGeometry();
    more.addBox({3.0f, 0.5f, 3.0f}, {0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}, {0.0f, 0.0f, 0.5f});
    EXPECT_NE(navMeshCache::keyOf(more, settings), key) << "a box more";
    NavGeometry refocused = floorGeometry();
    // Stretches the focus from the point x = 1 to the span 1 to 2 while the triangles stay the
    // same, so the key has to take in the focus by itself.
    refocused.focus->max.x = 2.0f;
    EXPECT_NE(navMeshCache::keyOf(refocused, settings), key) << "the agents elsewhere";
    NavGeometry unfocused = floorGeometry();
    unfocused.focus.reset();
    EXPECT_NE(navMeshCache::keyOf(unfocused, settings), key) << "no agents";
    NavMeshSettings finer;
    finer.cellSize = 0.1f;
    EXPECT_NE(navMeshCache::keyOf(floorGeometry(), finer), key) << "finer cells";
    NavMeshSettings wider;
    wider.agentRadius = 0.5f;
    EXPECT_NE(navMeshCache::keyOf(floorGeometry(), wider), key) << "a wider agent";
}

TEST(NavMeshCacheFile, reads_back_what_was_written_under_its_key_only) {
    TempFolder folder;
    std::string error;
    const auto built = buildNavMesh(floorGeometry(), {}, error);
    ASSERT_TRUE(built) << error;
    navMeshCache::write(folder.path, 42, *built);
    // Compares the bytes themselves, so a tile that was cut, padded or altered on its way through
    // the file would show.
    EXPECT_EQ(navMeshCache::read(folder.path, 42), built);
    EXPECT_FALSE(navMeshCache::read(folder.path, 43)) << "another key";
    // This folder does not exist. Reading from it must simply find nothing, as on a first run.
    EXPECT_FALSE(navMeshCache::read(folder.path / "elsewhere", 42)) << "another folder";
}

struct Damage {
    // Also becomes the name of the test, where GoogleTest takes only letters, digits and
    // underscores, and no name twice.
    const char* what;
    std::function<void(std::vector<unsigned char>&)> spoil;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of Damage.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class NavMeshCacheDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(NavMeshCacheDamage, a_damaged_file_is_not_used) {
    TempFolder folder;
    std::string error;
    const auto built = buildNavMesh(floorGeometry(), {}, error);
    ASSERT_TRUE(built) << error;
    navMeshCache::write(folder.path, 7, *built);
    // With exactly one file in the folder, the first entry listed is sure to be the one just
    // written.
    ASSERT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
    const fs::path file = fs::directory_iterator(folder.path)->path();
    std::vector<unsigned char> bytes = fileBytes(file);
    GetParam().spoil(bytes);
    writeBytes(file, bytes);
    EXPECT_FALSE(navMeshCache::read(folder.path, 7));
}

// The offsets follow the file's header: 8 bytes of magic, then the key at 8, the size at 16 and
// the checksum at 24, with the tile from 32 on. Cutting to 12 bytes ends inside the key, b[8]
// turns key 7 into 6 under an unchanged file name, and b[16 + 7] sets the top byte of the size.
const Damage kDamages[] = {
    {"empty", [](std::vector<unsigned char>& b) { b.clear(); }},
    {"cut_short", [](std::vector<unsigned char>& b) { b.resize(b.size() - 10); }},
    {"cut_in_the_header", [](std::vector<unsigned char>& b) { b.resize(12); }},
    {"a_byte_of_the_navmesh_changed", [](std::vector<unsigned char>& b) { b[b.size() / 2] ^= 0x5a; }},
    {"another_magic", [](std::vector<unsigned char>& b) { b[0] = 'X'; }},
    {"another_key_inside", [](std::vector<unsigned char>& b) { b[8] ^= 1; }},
    {"a_size_past_anything", [](std::vector<unsigned char>& b) { b[16 + 7] = 0x7f; }},
    {"bytes_after_the_end", [](std::vector<unsigned char>& b) { b.push_back(0); }},
};

INSTANTIATE_TEST_SUITE_P(Files, NavMeshCacheDamage, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

TEST(NavMeshCacheFile, keeps_only_the_most_recent_files) {
    TempFolder folder;
    std::string error;
    // Built once and written under forty keys: write() takes the key it is given and does not
    // compare it with the content.
    const std::vector<unsigned char> data = *buildNavMesh(floorGeometry(), {}, error);
    for (std::uint64_t key = 1; key <= 40; ++key) navMeshCache::write(folder.path, key, data);
    const auto count = std::distance(fs::directory_iterator(folder.path), fs::directory_iterator());
    EXPECT_GT(count, 0);
    // Forty files were written and at most 24 may be left, so the older ones are removed by
    // write() itself; nothing else here touches the folder.
    EXPECT_LE(count, 24);
    EXPECT_TRUE(navMeshCache::read(folder.path, 40)) << "the newest stays";
}

// The file as someone would edit it: the tile changed, then its size and checksum (FNV-1a over the tile) made to match.
struct TileEdit {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> edit;
};

void PrintTo(const TileEdit& e, std::ostream* os) { *os << e.what; }

// The magic and three 64-bit numbers, key, size and checksum: 8 + 3 * 8 = 32 bytes, after which
// the tile begins.
constexpr std::size_t kFileHeader = 8 + 3 * sizeof(std::uint64_t);

// Call it after the last edit, as both numbers are taken from the bytes as they stand. The key at
// offset 8 is left alone, and the start value and multiplier have to be the ones the cache uses.
void matchSizeAndChecksum(std::vector<unsigned char>& file) {
    const std::uint64_t size = file.size() - kFileHeader;
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = kFileHeader; i < file.size(); ++i) hash = (hash ^ file[i]) * 1099511628211ull;
    std::memcpy(file.data() + 16, &size, sizeof size);
    std::memcpy(file.data() + 24, &hash, sizeof hash);
}

// Refers straight into the vector, so an edit through it changes the file's bytes; resizing the
// vector leaves the reference dangling.
dtMeshHeader& header(std::vector<unsigned char>& file) { return *reinterpret_cast<dtMeshHeader*>(file.data() + kFileHeader); }

// Where the tile's arrays start, as Detour lays them out after the header.
std::size_t polysAt(std::vector<unsigned char>& file) {
    // Each block is rounded up to a multiple of four. With a 100 byte tile header and 4 vertices
    // of 12 bytes the polygons start at 32 + 100 + 48 = 180. The place is worked out from
    // vertCount, so it must be asked for before that count is changed.
    return kFileHeader + ((sizeof(dtMeshHeader) + 3) & ~3u) + ((sizeof(float) * 3 * std::size_t(header(file).vertCount) + 3) & ~3u);
}
dtPoly& firstPoly(std::vector<unsigned char>& file) { return *reinterpret_cast<dtPoly*>(file.data() + polysAt(file)); }
dtPolyDetail& firstDetail(std::vector<unsigned char>& file) {
    const dtMeshHeader& h = header(file);
    // After the polygons come the links and then the detail meshes, so this steps over both,
    // trusting polyCount and maxLinkCount as they stand in the header.
    return *reinterpret_cast<dtPolyDetail*>(file.data() + polysAt(file) + ((sizeof(dtPoly) * std::size_t(h.polyCount) + 3) & ~3u) +
                                            ((sizeof(dtLink) * std::size_t(h.maxLinkCount) + 3) & ~3u));
}

class NavMeshCacheEdit : public ::testing::TestWithParam<TileEdit> {};

// A checksum guards against accidents only: each of these edits once reached Detour, and some crashed it.
TEST_P(NavMeshCacheEdit, a_tile_edited_to_lie_is_refused_though_size_and_checksum_match) {
    TempFolder folder;
    std::string error;
    const auto built = buildNavMesh(floorGeometry(), {}, error);
    ASSERT_TRUE(built) << error;
    navMeshCache::write(folder.path, 7, *built);
    const fs::path file = navMeshCache::fileOf(folder.path, 7);
    std::vector<unsigned char> bytes = fileBytes(file);
    matchSizeAndChecksum(bytes);
    writeBytes(file, bytes);
    // Guards the test itself: if the size or checksum were worked out differently from the cache's
    // way, every edit below would be refused for that reason and prove nothing.
    ASSERT_TRUE(navMeshCache::read(folder.path, 7)) << "the checksum is made as the game makes it";
    GetParam().edit(bytes);
    // Must follow the edit, so that the one thing left to refuse is what the tile says about
    // itself.
    matchSizeAndChecksum(bytes);
    writeBytes(file, bytes);
    EXPECT_FALSE(navMeshCache::read(folder.path, 7));
}

// Each edit breaks one promise Detour relies on when it follows indices. Nine corners exceed the
// six a dtPoly has room for. The neighbour 3000 is below Detour's external link flag, so it is
// read as a polygon of this tile. 1 << 28 detail triangles of 4 bytes would take 2^30 bytes.
const TileEdit kTileEdits[] = {
    {"more_polygons_than_it_holds", [](auto& b) { header(b).polyCount += 40; }},
    {"fewer_vertices_than_its_polygons_use", [](auto& b) { header(b).vertCount = 3; }},
    {"no_links", [](auto& b) { header(b).maxLinkCount = 0; }},
    {"a_huge_count_with_bytes_to_match", [](auto& b) { header(b).detailTriCount = 1 << 28; }},
    {"a_corner_past_the_vertices", [](auto& b) { firstPoly(b).verts[1] = 60000; }},
    {"a_polygon_of_nine_corners", [](auto& b) { firstPoly(b).vertCount = 9; }},
    {"a_neighbour_past_the_polygons", [](auto& b) { firstPoly(b).neis[0] = 3000; }},
    {"a_detail_mesh_past_its_triangles", [](auto& b) { firstDetail(b).triBase = 1u << 30; }},
    {"a_polygon_without_detail_triangles", [](auto& b) { firstDetail(b).triCount = 0; }},
    {"a_detail_mesh_past_its_vertices", [](auto& b) { firstDetail(b).vertBase = 1u << 30; }},
    {"off_mesh_links_that_are_not_there", [](auto& b) { header(b).offMeshConCount = 2; }},
    {"bounds_that_are_not_a_number", [](auto& b) { header(b).bmin[0] = std::nanf(""); }},
    {"a_vertex_that_is_not_a_number",
     [](auto& b) {
         const float nan = std::nanf("");
         // The vertices start right behind the tile's header, so this replaces the x of the first
         // one.
         std::memcpy(b.data() + kFileHeader + ((sizeof(dtMeshHeader) + 3) & ~3u), &nan, sizeof nan);
     }},
    {"a_tree_node_past_the_polygons",
     [](auto& b) {
         const dtMeshHeader& h = header(b);
         // Stops only this lambda, not the test around it, but still marks the test as failed.
         // Without nodes the write below would land outside the tree.
         ASSERT_GT(h.bvNodeCount, 0);
         // Counted back from the end, because the tree is the last block of a tile that has no
         // off-mesh connections.
         const std::size_t nodes = b.size() - ((sizeof(dtBVNode) * std::size_t(h.bvNodeCount) + 3) & ~3u);
         // A negative i is not a polygon but the number of nodes to skip when a box is missed;
         // followed, this one would jump 100000 nodes ahead, far outside the tile.
         reinterpret_cast<dtBVNode*>(b.data() + nodes)->i = -100000;
     }},
    {"the_tile_of_another_version", [](auto& b) { header(b).version = DT_NAVMESH_VERSION + 1; }},
};

INSTANTIATE_TEST_SUITE_P(Tiles, NavMeshCacheEdit, ::testing::ValuesIn(kTileEdits),
                         [](const ::testing::TestParamInfo<TileEdit>& info) { return std::string(info.param.what); });

/// A yard with a wall and a police man, loaded by an engine whose navigation keeps its navmeshes in `folder`.
struct CachedLevel {
    explicit CachedLevel(const fs::path& folder) : scenes(engine) {
        // The system has to be added before the level is loaded, as it is during the load that the
        // navmesh is read or built. The engine owns it; nav is only a way to reach it.
        nav = &engine.addSystem(std::make_unique<NavigationSystem>(engine, NavMeshSettings{}, folder));
        scenes.add("Level", [](Scene& s) {
            SceneObject& ground = s.createObject("Ground");
            ground.transform.setLocalPosition({0.0f, -0.5f, 0.0f});
            ground.addComponent<BoxCollider>().setSize({24.0f, 1.0f, 24.0f});
            SceneObject& wall = s.createObject("Wall");
            // 15 wide around x = -4.5, the wall runs from -12, the ground's edge, to 3. The one
            // way from z = -5 to z = 5 is therefore round its end at x = 3.
            wall.transform.setLocalPosition({-4.5f, 1.0f, 0.0f});
            wall.addComponent<BoxCollider>().setSize({15.0f, 2.0f, 0.4f});
            SceneObject& police = s.createObject("PoliceMan");
            police.transform.setLocalPosition({0.0f, 0.0f, -5.0f});
            police.addComponent<NavMeshAgent>();
        });
        loaded = engine.loadNow("Level");
    }
    // Has to stay ahead of scenes, which is constructed from it.
    Engine engine;
    CodeScenes scenes;
    NavigationSystem* nav = nullptr;
    bool loaded = false;
};

TEST(NavMeshCacheLoads, a_later_load_walks_the_same_navmesh_whether_read_or_built_again) {
    TempFolder folder;
    std::optional<float> around;
    int polygons = 0;
    {
        // In a block of its own, so that the first engine is gone before the file is looked at and
        // a second one loads the level from nothing.
        CachedLevel first(folder.path);
        ASSERT_TRUE(first.loaded && first.nav->hasNavMesh());
        around = first.nav->pathLength({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
        polygons = first.nav->polygonCount();
        ASSERT_TRUE(around.has_value());
    }
    ASSERT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1) << "kept";
    const fs::path file = fs::directory_iterator(folder.path)->path();
    const auto kept = fileBytes(file);
    {
        CachedLevel again(folder.path);
        ASSERT_TRUE(again.loaded && again.nav->hasNavMesh());
        EXPECT_EQ(again.nav->polygonCount(), polygons);
        // The lengths are compared exactly: the same navmesh and the same two points leave no room
        // for rounding to differ.
        EXPECT_EQ(again.nav->pathLength({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}), around);
    }
    // Damaged in between, or edited with its checksum made to match: the load builds it again, and keeps a good one.
    std::vector<unsigned char> cut = kept, edited = kept;
    cut.resize(cut.size() / 2);
    // The polygon count first, the checksum after it: the other way round the file would be
    // refused for its checksum, as a merely damaged one is.
    header(edited).polyCount += 40;
    matchSizeAndChecksum(edited);
    for (const auto& damaged : {cut, edited}) {
        writeBytes(file, damaged);
        {
            CachedLevel rebuilt(folder.path);
            ASSERT_TRUE(rebuilt.loaded && rebuilt.nav->hasNavMesh());
            EXPECT_EQ(rebuilt.nav->polygonCount(), polygons);
            EXPECT_EQ(rebuilt.nav->pathLength({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f}), around);
        }
        // The rebuilt file equals the first byte for byte, so building must give the same result
        // each time for the same geometry.
        EXPECT_EQ(fileBytes(file), kept);
    }

    // What is kept under the level's key is what a load walks, without building: here a plain floor, no wall.
    std::string error;
    const auto plainFloor = buildNavMesh(floorGeometry(), {}, error);
    ASSERT_TRUE(plainFloor) << error;
    // The file is named after the key: "navmesh-<16 hex digits>.bin".
    const std::uint64_t key = std::stoull(file.filename().string().substr(8, 16), nullptr, 16);
    // Puts a navmesh that does not belong to the level under the level's key. A load that built
    // its own would go round the wall, so a straight path can only come from the file.
    navMeshCache::write(folder.path, key, *plainFloor);
    CachedLevel read(folder.path);
    ASSERT_TRUE(read.loaded && read.nav->hasNavMesh());
    const auto straight = read.nav->pathLength({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 5.0f});
    ASSERT_TRUE(straight.has_value());
    EXPECT_NEAR(*straight, 10.0f, 0.3f) << "straight across, where the level's own goes round its wall";
    // Round the wall's end at x = 3 the way is at least about 11.7 long against 10 straight
    // across, so a margin of 1 tells the two apart.
    EXPECT_GT(*around, *straight + 1.0f);
}

}  // namespace
}  // namespace hb::test
