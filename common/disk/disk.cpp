#include "common/disk/disk.h"

#include <cerrno>
#include <random>

#include "common/disk/disk_parts.h"

namespace common {

std::string TemporaryName(std::string_view base) {
    // Room in a name of 255 bytes for the dot before, the dot and the six
    // characters after.
    constexpr std::size_t kKept = 200;
    std::string_view kept = base.substr(0, kKept);
    // Not in the middle of a character of UTF-8: a cut before a
    // continuation byte moves back to the start of its character.
    if (kept.size() < base.size()) {
        while (!kept.empty() && (static_cast<unsigned char>(base[kept.size()]) & 0xC0) == 0x80) {
            kept.remove_suffix(1);
        }
    }
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> letter(0, sizeof kLetters - 2);
    std::string name = "." + std::string(kept) + ".";
    for (int i = 0; i < 6; ++i) name += kLetters[letter(random)];
    return name;
}

bool ChangedSince(const std::string& path, const FileStamp& stamp) {
    if (!stamp.known) return false;
    const FileRead now = ReadRegularFile(path, static_cast<std::int64_t>(stamp.bytes.size()));
    if (now.fault.failed()) return !(now.fault.step == DiskStep::Reach && now.fault.error == ENOENT);
    return *now.bytes != stamp.bytes;
}

}  // namespace common
