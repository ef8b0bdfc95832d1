/*
 * Turns a NavMeshData into one flat block of bytes and back, and keeps such blocks as files in a
 * folder. The layout is a fixed header, then each tile as a small header and its bytes, then a
 * checksum over what comes before it. Save and Load go through the same fields in the same order,
 * so a change to one needs the same change to the other and a new kFormat. Load stamps a file it
 * accepted with the present time, and Prune deletes by that time, so the files longest unused go
 * first.
 */
#include "platform/navigation/NavMeshFile.h"

#include <DetourNavMesh.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/core/FileRead.h"
#include "platform/navigation/NavHasher.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace {

constexpr char kMagic[8] = {'I', 'S', 'L', 'E', 'N', 'A', 'V', 'M'};
// Raised whenever the layout below or what the builder puts in a tile changes.
constexpr uint32_t kFormat = 1;
// Far more than any island needs; a larger file is not one of ours.
constexpr size_t kLimit = size_t{512} << 20;

// magic, format, Detour's version, hash, origin, tile width, max tiles, max polygons, tiles
constexpr size_t kHeaderBytes = 8 + 4 + 4 + 8 + 12 + 4 + 4 + 4 + 4;
// x, z and the byte count, 12 bytes; with the 52 of the header and the 8 of the checksum, a file
// without tiles is 60 bytes long.
constexpr size_t kTileHeaderBytes = 4 + 4 + 4;
constexpr size_t kChecksumBytes = 8;

// Copies the raw memory of the value, so numbers are in this machine's byte order and T must be
// plain data. An array passed by reference keeps its full size: `origin` goes in as 12 bytes, not
// as a pointer.
template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads fixed-size values off the front of the bytes; false once they run out.
class Cursor {
public:
    Cursor(const char* data, size_t size) : at(data), left(size) {}
    template <class T>
    bool Get(T& value) {
        if (left < sizeof value) return false;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        left -= sizeof value;
        return true;
    }
    // Hands out a pointer into the cursor's bytes without copying, valid only as long as they are.
    // Like Get, it moves nothing when too few bytes are left.
    bool Take(size_t bytes, const char*& data) {
        if (left < bytes) return false;
        data = at;
        at += bytes;
        left -= bytes;
        return true;
    }
    size_t Left() const { return left; }

private:
    const char* at;
    size_t left;
};

uint64_t Checksum(const char* data, size_t size) {
    NavHasher h;
    h.Add(data, size);
    return h.Value();
}

// Padded to 16 digits, so the names have one length: 255 gives 00000000000000ff. The 17th char is
// for the closing null.
std::string Hex(uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

std::filesystem::path NavMeshFile::PathFor(const std::filesystem::path& folder, uint64_t hash) {
    return folder / ("navmesh-" + Hex(hash) + ".bin");
}

bool NavMeshFile::Load(const std::filesystem::path& file, uint64_t hash, NavMeshData& out,
                       std::string& problem) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        problem = "there is no cache file";
        return false;
    }
    std::string error;
    const std::optional<std::string> bytes = ReadFileCapped(file, kLimit, error);
    if (!bytes) {
        problem = "the cache file " + error;
        return false;
    }
    if (bytes->size() < kHeaderBytes + kChecksumBytes) {
        problem = "the cache file is too short";
        return false;
    }
    const size_t body = bytes->size() - kChecksumBytes;
    uint64_t stored = 0;
    std::memcpy(&stored, bytes->data() + body, sizeof stored);
    Cursor in(bytes->data(), body);
    char magic[8];
    uint32_t format = 0, detour = 0, tileCount = 0;
    uint64_t madeFor = 0;
    NavMeshData data;
    // The results can go unchecked: the size test above left at least the 52 header bytes in the
    // body.
    in.Get(magic);
    in.Get(format);
    in.Get(detour);
    in.Get(madeFor);
    in.Get(data.origin);
    in.Get(data.tileWidth);
    in.Get(data.maxTiles);
    in.Get(data.maxPolys);
    in.Get(tileCount);
    if (std::memcmp(magic, kMagic, sizeof magic) != 0) {
        problem = "the file is not a navigation mesh cache";
        return false;
    }
    if (format != kFormat || detour != DT_NAVMESH_VERSION) {
        problem = "the cache file is of another version (" + std::to_string(format) + ", Detour " +
                  std::to_string(detour) + ")";
        return false;
    }
    if (madeFor != hash) {
        problem = "the cache file was baked from other geometry";
        return false;
    }
    if (Checksum(bytes->data(), body) != stored) {
        problem = "the cache file is damaged (its checksum does not match)";
        return false;
    }
    // The checksum only shows the bytes are as written; what they say must still make sense.
    if (!std::isfinite(data.tileWidth) || data.tileWidth <= 0 || data.maxTiles <= 0 ||
        data.maxPolys <= 0 || tileCount > static_cast<uint32_t>(data.maxTiles) ||
        tileCount > in.Left() / kTileHeaderBytes) {
        problem = "the cache file's header is out of range";
        return false;
    }
    // The count is bounded by now: at least 12 bytes of file stand behind each tile, so a wrong
    // number cannot ask for a huge vector.
    data.tiles.resize(tileCount);
    for (NavMeshData::Tile& tile : data.tiles) {
        uint32_t size = 0;
        const char* tileBytes = nullptr;
        // A tile smaller than Detour's own header could not be read by addTile, which looks at
        // that header first.
        if (!in.Get(tile.x) || !in.Get(tile.z) || !in.Get(size) || size < sizeof(dtMeshHeader) ||
            !in.Take(size, tileBytes)) {
            problem = "the cache file ends inside a tile";
            return false;
        }
        tile.data.assign(tileBytes, tileBytes + size);
    }
    if (in.Left() != 0) {
        problem = "the cache file has bytes after its last tile";
        return false;
    }
    // Only a file that passed the tests above reaches `out`; on failure it is left as it was.
    out = std::move(data);
    // Used now: the file is among the last to go when the folder is pruned.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
    return true;
}

bool NavMeshFile::Save(const std::filesystem::path& file, uint64_t hash, const NavMeshData& data,
                       std::string& problem) {
    std::string bytes;
    size_t size = kHeaderBytes + kChecksumBytes;
    for (const NavMeshData::Tile& tile : data.tiles) size += kTileHeaderBytes + tile.data.size();
    bytes.reserve(size);
    bytes.append(kMagic, sizeof kMagic);
    Put(bytes, kFormat);
    Put(bytes, uint32_t{DT_NAVMESH_VERSION});
    Put(bytes, hash);
    Put(bytes, data.origin);
    Put(bytes, data.tileWidth);
    Put(bytes, data.maxTiles);
    Put(bytes, data.maxPolys);
    Put(bytes, static_cast<uint32_t>(data.tiles.size()));
    for (const NavMeshData::Tile& tile : data.tiles) {
        Put(bytes, tile.x);
        Put(bytes, tile.z);
        Put(bytes, static_cast<uint32_t>(tile.data.size()));
        bytes.append(reinterpret_cast<const char*>(tile.data.data()), tile.data.size());
    }
    // The checksum is worked out before Put appends it, so it covers the bytes so far and not
    // itself.
    Put(bytes, Checksum(bytes.data(), bytes.size()));

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        problem = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // Two games baking the same mesh at once each write their own part file.
    const std::filesystem::path part = file.string() + "." + std::to_string(getpid()) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::filesystem::remove(part, ec);
            problem = "cannot write " + part.string() + " (is the disk full?)";
            return false;
        }
    }
    // The inner block has closed the stream by now. The rename replaces an older file of the same
    // name in one step, so a reader meets the old file or the new one, whole.
    std::filesystem::rename(part, file, ec);
    if (ec) {
        std::filesystem::remove(part, ec);
        problem = "cannot put the cache file in place: " + ec.message();
        return false;
    }
    return true;
}

void NavMeshFile::Prune(const std::filesystem::path& folder, size_t keep) {
    std::error_code ec;
    std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // A part file ends in .part, so a mesh another process is still writing is not counted or
        // deleted.
        if (!name.starts_with("navmesh-") || !name.ends_with(".bin")) continue;
        const auto time = entry.last_write_time(ec);
        if (!ec) files.emplace_back(time, entry.path());
    }
    if (files.size() <= keep) return;
    // Newest first, so the entries from `keep` on are the oldest: with 10 files and a `keep` of 8,
    // those at 8 and 9 are removed.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = keep; i < files.size(); ++i) std::filesystem::remove(files[i].second, ec);
}
