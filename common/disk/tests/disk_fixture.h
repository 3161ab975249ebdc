// A folder of a test's own on the real disk, and the files in it, for the
// tests of common/disk on either system.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace common {

// A path in UTF-8, as the disk takes names, and back.
inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return {name.begin(), name.end()};
}
inline std::filesystem::path PathOf(std::string_view utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }

inline std::string ReadAll(const std::string& name) {
    std::ifstream file(PathOf(name), std::ios::binary);
    if (!file) return "(unreadable)";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& name, std::string_view bytes) {
    std::ofstream file(PathOf(name), std::ios::binary | std::ios::trunc);
    ASSERT_TRUE(file) << name;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.flush()) << name;
}

// Bytes in which no stretch repeats another nearby: a write that starts
// again from the beginning, or skips, shows in the file.
inline std::string Varied(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245U + 12345U;
        byte = static_cast<char>('!' + (state >> 16) % 90);
    }
    return bytes;
}

}  // namespace common

class DiskTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        for (int attempt = 0; attempt < 100 && folder_.empty(); ++attempt) {
            const std::filesystem::path folder =
                std::filesystem::temp_directory_path() / ("common_disk_test-" + std::to_string(random()));
            if (std::filesystem::create_directory(folder)) folder_ = folder;
        }
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // The folder and a name in it, in UTF-8.
    std::string Folder() const { return common::Utf8(folder_); }
    std::string Path(std::string_view name) const { return common::Utf8(folder_ / common::PathOf(name)); }

    // The names in the folder, hidden ones included: a temporary file left
    // behind shows here.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(common::Utf8(entry.path().filename()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder_;
};
