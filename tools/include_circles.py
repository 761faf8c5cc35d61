#!/usr/bin/env python3
"""Lists folder-level include circles in src/: a folder A that includes B while B, directly or through others,
includes A. Exits 1 when there is any. A folder is src/X, or src/platform/X for the engine's parts."""
import os, re, sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

def folder_of(path):
    parts = path.split('/')
    if parts[0] == 'platform' and len(parts) > 2:
        return 'platform/' + parts[1]
    return parts[0] if len(parts) > 1 else None

def edges(src):
    graph = defaultdict(set)
    for root, _, files in os.walk(src):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            full = os.path.join(root, name)
            here = folder_of(os.path.relpath(full, src))
            if here is None:
                continue
            with open(full, encoding='utf-8') as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    there = folder_of(m.group(1))
                    if there and there != here and os.path.exists(os.path.join(src, m.group(1))):
                        graph[here].add(there)
    return graph

def strongly_connected(graph):
    # Tarjan's algorithm; folders are few, recursion is fine.
    index, low, stack, on, out, counter = {}, {}, [], set(), [], [0]
    def visit(v):
        index[v] = low[v] = counter[0]; counter[0] += 1
        stack.append(v); on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w); low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            part = []
            while True:
                w = stack.pop(); on.discard(w); part.append(w)
                if w == v:
                    break
            if len(part) > 1:
                out.append(sorted(part))
    for v in sorted(set(graph) | {w for ws in graph.values() for w in ws}):
        if v not in index:
            visit(v)
    return out

def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', 'src')
    graph = edges(src)
    circles = strongly_connected(graph)
    for part in circles:
        links = [f'{a} -> {b}' for a in part for b in sorted(graph[a]) if b in part]
        print('include circle: ' + ', '.join(part) + '  (' + '; '.join(links) + ')')
    if not circles:
        print('no include circles between folders')
    return 1 if circles else 0

if __name__ == '__main__':
    sys.exit(main())
