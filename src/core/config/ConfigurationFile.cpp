/*
 * Reads the Configuration File into a Configuration and writes its System and UserData values
 * back, all through PrivateProfile. ReadStartupConfiguration reads the same loaded profile again
 * to spot a failed read or an unusable MaxLine, then puts kDefaultLineCount in place and keeps the
 * reason as a warning. The single-value helpers load the whole file on each call, and the writer
 * saves it again.
 */
#include "core/config/ConfigurationFile.h"

#include "core/config/PrivateProfile.h"
#include "core/files/InputFile.h"
#include "core/text/NumberFormat.h"

#include <array>
#include <exception>
#include <string>

namespace vexa {
namespace {

constexpr std::array<const char*, 3> kPatternKeys = {"Pattern1", "Pattern2", "Pattern3"};

// A missing section or key reads as "", and PrivateProfile::get cuts the value to
// kStartupBufferSize - 1 bytes.
std::string readText(const PrivateProfile& profile, std::string_view section, std::string_view key) {
    return profile.get(section, key, {}, kStartupBufferSize);
}

// A number that is not one, or does not fit 16 bits, leaves the value as it was.
void readNumber(const PrivateProfile& profile, std::string_view key, std::int16_t& target) {
    // In a fresh Configuration the kept value is the Settings default, 0.
    if (const auto number = numfmt::toInt16(readText(profile, kSystemSection, key)))
        target = *number;
}

// "on,off": item 0 is the on time, item 1 the off time; further items are
// ignored and a missing one stays empty.
PatternTime readPattern(const PrivateProfile& profile, std::string_view section, std::string_view key) {
    // Example: "0.5,1.0,x" gives on "0.5" and off "1.0"; "0.5" leaves off empty. Items are not
    // trimmed, so "0.5, 1.0" gives off " 1.0".
    const std::string value = readText(profile, section, key);
    const std::size_t first = value.find(',');
    PatternTime time;
    time.on = value.substr(0, first);
    if (first != std::string::npos) {
        const std::size_t second = value.find(',', first + 1);
        time.off = value.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    return time;
}

Configuration readConfiguration(const PrivateProfile& profile) {
    Configuration c;

    Settings& s = c.settings;
    s.waveRef = readText(profile, kSystemSection, "WaveRef");
    s.cardPath = readText(profile, kSystemSection, "CardPath");
    s.cardName = readText(profile, kSystemSection, "CardName");
    readNumber(profile, "MaxLine", s.maxLine);
    readNumber(profile, "AddFunction1", s.addFunction1);
    readNumber(profile, "AddFunction2", s.addFunction2);

    // The LED and BUZZER sections use the same three keys; key i fills pattern i of each.
    for (std::size_t i = 0; i < kPatternKeys.size(); ++i) {
        c.patternDefaults.led[i] = readPattern(profile, kLedSection, kPatternKeys[i]);
        c.patternDefaults.buzzer[i] = readPattern(profile, kBuzzerSection, kPatternKeys[i]);
    }

    for (std::size_t i = 0; i < kUserInformationKeys.size(); ++i)
        c.user.values[i] = readText(profile, kUserDataSection, kUserInformationKeys[i]);
    return c;
}

}  // namespace

Configuration ReadConfiguration(const std::filesystem::path& file) {
    return readConfiguration(PrivateProfile::load(file));
}

StartupConfiguration ReadStartupConfiguration(const std::filesystem::path& file) {
    const PrivateProfile profile = PrivateProfile::load(file);
    StartupConfiguration startup{readConfiguration(profile), {}, {}};
    std::int16_t& lines = startup.configuration.settings.maxLine;
    const std::string defaultText = "既定の " + std::to_string(kDefaultLineCount) + " 行";
    // A missing file is no read failure: its texts are empty, and since MaxLine is then absent the
    // Line Count stays 0 with no warning.
    if (profile.readFailed()) {
        startup.fileProblem = CannotReadText(file, profile.readProblem()) +
                              "\n設定は空の値、行数は" + defaultText + "で始めます。";
        lines = kDefaultLineCount;
    } else if (profile.has(kSystemSection, "MaxLine") && (lines < 1 || lines > kLineSlots)) {
        startup.lineCountProblem = "「" + file.string() + "」の [System] MaxLine「" +
                                   readText(profile, kSystemSection, "MaxLine") + "」は行数として使えません（1～" +
                                   std::to_string(kLineSlots) + " の整数）。\n" + defaultText + "で始めます。";
        lines = kDefaultLineCount;
    }
    return startup;
}

std::vector<std::string> StartupConfiguration::warnings() const {
    std::vector<std::string> texts;
    // fileProblem comes first; the else-if above sets at most one of the two.
    for (const std::string* text : {&fileProblem, &lineCountProblem})
        if (!text->empty())
            texts.push_back(*text);
    return texts;
}

bool WriteSettings(const std::filesystem::path& file, const Configuration& configuration) {
    try {
        // The file is loaded first so that its other sections, keys and comments survive the save.
        PrivateProfile profile = PrivateProfile::load(file);
        const Settings& s = configuration.settings;
        // The chain stops at the first value that set refuses, such as one holding a line break,
        // and then nothing is saved. Pattern defaults are not written.
        bool ok = profile.set(kSystemSection, "WaveRef", s.waveRef) &&
                  profile.set(kSystemSection, "CardPath", s.cardPath) &&
                  profile.set(kSystemSection, "CardName", s.cardName) &&
                  profile.set(kSystemSection, "MaxLine", std::to_string(s.maxLine)) &&
                  profile.set(kSystemSection, "AddFunction1", std::to_string(s.addFunction1)) &&
                  profile.set(kSystemSection, "AddFunction2", std::to_string(s.addFunction2));
        for (std::size_t i = 0; ok && i < kUserInformationKeys.size(); ++i)
            ok = profile.set(kUserDataSection, kUserInformationKeys[i], configuration.user.values[i]);
        // save refuses after a failed read, so a file that could not be read is not overwritten.
        return ok && profile.save();
    } catch (const std::exception&) {
        return false;
    }
}

std::string ReadConfigurationValue(const std::filesystem::path& file, std::string_view section,
                                   std::string_view key) {
    return ReadProfileString(file, section, key, {}, kStartupBufferSize);
}

bool WriteConfigurationValue(const std::filesystem::path& file, std::string_view section,
                             std::string_view key, std::string_view value) {
    return WriteProfileString(file, section, key, value);
}

}  // namespace vexa
