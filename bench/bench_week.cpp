// The week plan of the largest Project: eight sheets of 255 lines with eight
// voices each, every sheet on every weekday all year with overlapping time
// windows, each sheet's play time worked out as the test run would play it
// (255 real WAVE files, each measured once per plan; or already measured, as
// the week window keeps them between plans, with short voices or with long
// voices and large repeats).
#include "core/week/WeekPlan.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace vexa;

constexpr int kLines = 255;
constexpr int kSounds = 255;

void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

// A mono 8-bit 8000 Hz WAVE file of `samples` samples.
void writeWave(const fs::path& file, std::uint32_t samples) {
    std::string bytes = "RIFF";
    put32(bytes, 36 + samples);
    bytes += "WAVEfmt ";
    put32(bytes, 16);
    put16(bytes, 1);
    put16(bytes, 1);
    put32(bytes, 8000);
    put32(bytes, 8000);
    put16(bytes, 1);
    put16(bytes, 8);
    bytes += "data";
    put32(bytes, samples);
    std::ofstream(file, std::ios::binary) << bytes;
    fs::resize_file(file, bytes.size() + samples);  // the samples left sparse
}

struct LargestProject {
    fs::path folder;
    Project project;
    Settings settings;

    // Voices of `samples` samples at 8000 Hz, each line's voices played `repeat` times.
    explicit LargestProject(std::uint32_t samples = 400, int repeat = 0)
        : folder(fs::temp_directory_path() /
                 ("vexa-bench-week-" + std::to_string(::getpid()) + "-" + std::to_string(samples))) {
        fs::create_directories(folder);
        settings.maxLine = kLines;
        settings.addFunction1 = 1;
        project.sounds.clear();
        project.sounds.emplace_back();
        for (int i = 0; i < kSounds; ++i) {
            SoundEntry entry;
            entry.fileName = "S" + std::to_string(i) + ".WAV";
            entry.sourcePath = (folder / entry.fileName).string();
            writeWave(entry.sourcePath, samples);
            project.sounds.push_back(entry);
        }
        project.soundPresent = true;
        for (int s = 0; s < kSheetCount; ++s) {
            ProgramSheet& sheet = project.sheets[static_cast<std::size_t>(s)];
            sheet.header.volume = 1;
            sheet.header.startHour = s < 5 ? "0" + std::to_string(s + 5) : std::to_string(s + 5);
            sheet.header.startMinute = "00";
            sheet.header.endHour = std::to_string(s + 10);
            sheet.header.endMinute = "30";
            sheet.header.weekdays.fill(1);
            sheet.header.seasons[0] = 1;
            for (int l = 0; l < kLines; ++l) {
                ProgramLine& line = sheet.lines[static_cast<std::size_t>(l)];
                for (int v = 0; v < kVoicesPerLine; ++v)
                    line.voices[static_cast<std::size_t>(v)] =
                        project.sounds[static_cast<std::size_t>(1 + (l * kVoicesPerLine + v) % kSounds)].fileName;
                line.repeat = std::to_string(repeat);
            }
        }
    }
    ~LargestProject() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_WeekPlanOfTheLargestProject(benchmark::State& state) {
    static const LargestProject large;
    for (auto _ : state) {
        const WeekPlan plan = BuildWeekPlan(large.project, large.settings, kAllYear);
        benchmark::DoNotOptimize(plan.overlaps.size());
    }
}
BENCHMARK(BM_WeekPlanOfTheLargestProject)->Unit(benchmark::kMillisecond);

// As the week window plans again after an edit: the files already read.
// The argument: 0 for 50 ms voices played once, 1 for voices of 60 s each
// played 255 times (a sheet of 8.9 years).
void BM_WeekPlanFilesAlreadyRead(benchmark::State& state) {
    static const LargestProject shortVoices;
    static const LargestProject longVoices(8000 * 60, 255);
    const LargestProject& large = state.range(0) == 0 ? shortVoices : longVoices;
    WeekPlanner planner;
    planner.plan(large.project, large.settings, kAllYear);
    ChangedParts everySheet;  // every sheet worked out again, the files not read
    for (int s = 0; s < kSheetCount; ++s)
        everySheet.addLine(s, 0);
    for (auto _ : state) {
        planner.forget(everySheet, false);
        const WeekPlan plan = planner.plan(large.project, large.settings, kAllYear);
        benchmark::DoNotOptimize(plan.overlaps.size());
    }
}
BENCHMARK(BM_WeekPlanFilesAlreadyRead)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
