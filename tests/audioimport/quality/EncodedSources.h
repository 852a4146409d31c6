#pragma once
// Sources for the import's tests, encoded at test time by the ffmpeg command
// from its aevalsrc source (so tones are not rounded to 16 bits first).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vexa::test {

inline bool haveFfmpeg() { return std::system("command -v ffmpeg >/dev/null 2>&1") == 0; }

// `expression` of t for each channel, at `rate`, encoded with `codec` (the
// ffmpeg options that choose it).
inline void encode(const std::filesystem::path& out, const std::string& expression, std::uint32_t rate, int channels,
                   const std::string& codec, double seconds) {
    std::string all = expression;
    for (int c = 1; c < channels; ++c)
        all += "|" + expression;
    const std::string command = "ffmpeg -v error -y -f lavfi -i 'aevalsrc=" + all + ":s=" + std::to_string(rate) +
                                ":d=" + std::to_string(seconds) + "' " + codec + " '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace vexa::test
