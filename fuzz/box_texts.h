// The fuzzer's bytes as the texts of a calculation's boxes: a NUL byte ends
// one box's text, boxes past the end of the bytes stay empty. The bytes are
// taken as they come, any byte sequence included.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

inline std::vector<std::string> SplitBoxTexts(const std::uint8_t* data, std::size_t size, std::size_t boxCount) {
    std::vector<std::string> texts;
    texts.reserve(boxCount);
    const auto* text = reinterpret_cast<const char*>(data);
    const char* end = text + size;
    while (texts.size() < boxCount) {
        const char* stop = std::find(text, end, '\0');
        texts.emplace_back(text, stop);
        text = stop == end ? end : stop + 1;
    }
    return texts;
}

}  // namespace fuzz
