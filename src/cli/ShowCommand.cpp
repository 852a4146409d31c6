// vexa show FILE: loads a Control File as the editor's Load command does and
// prints the Project it gives as JSON, every value as the Project holds it.
#include "cli/Commands.h"
#include "cli/ConsoleDialogs.h"
#include "cli/JsonWriter.h"
#include "cli/ProjectLoading.h"
#include "cli/ProjectOptions.h"

#include <iostream>
#include <memory>

namespace vexa::cli {
namespace {

// Filled by the parser before the callback runs; shared with the callback.
struct ShowArguments {
    std::string file;
    ProjectOptions options;
};

// Always an array of the three pattern times, each one object with on and off.
void writePatterns(JsonWriter& json, const std::array<PatternTime, 3>& patterns) {
    json.beginArray();
    for (const PatternTime& p : patterns) {
        json.beginObject();
        json.field("on", p.on);
        json.field("off", p.off);
        json.endObject();
    }
    json.endArray();
}

// Each member goes through field, so a text that JsonText's rule escapes is followed by its flag
// member.
void writeSound(JsonWriter& json, const SoundEntry& s) {
    json.beginObject();
    json.field("name", s.fileName);
    json.field("rate", s.rate);
    json.field("bits", s.bits);
    json.field("channels", s.channels);
    json.field("length", s.length);
    json.field("size", s.size);
    json.field("path", s.sourcePath);
    json.field("comment", s.comment);
    json.endObject();
}

void writeLine(JsonWriter& json, const ProgramLine& l) {
    json.beginObject();
    json.field("select", l.select);
    json.field("repeat", l.repeat);
    json.field("ledType", l.ledType);
    json.field("ledTime", l.ledTime);
    json.field("buzzerType", l.buzzerType);
    json.field("buzzerTime", l.buzzerTime);
    json.field("voices", l.voices);
    json.field("time", l.time);
    json.field("ex", l.ex);
    json.endObject();
}

// Only the first lineCount lines of the sheet are written; volume, weekdays and seasons go through
// key and number(s), so they never carry an escape flag.
void writeSheet(JsonWriter& json, const ProgramSheet& sheet, int lineCount) {
    const SheetHeader& h = sheet.header;
    json.beginObject();
    json.field("name", h.name);
    json.field("memo", h.memo);
    json.key("volume");
    json.number(h.volume);
    json.field("startHour", h.startHour);
    json.field("startMinute", h.startMinute);
    json.field("endHour", h.endHour);
    json.field("endMinute", h.endMinute);
    json.key("weekdays");
    json.numbers(h.weekdays);
    json.key("seasons");
    json.numbers(h.seasons);
    json.key("lines");
    json.beginArray();
    // lineCount comes from usableLineCount and indexes sheet.lines directly, so it must not pass
    // that array's size.
    for (int n = 0; n < lineCount; ++n)
        writeLine(json, sheet.lines[static_cast<std::size_t>(n)]);
    json.endArray();
    json.endObject();
}

// The Project as one JSON object, written as it is walked.
void writeProject(JsonWriter& json, const Project& project, const Settings& settings) {
    // The same usable Line Count is written first and used for every sheet below.
    const int lineCount = usableLineCount(settings.lineCount());
    json.beginObject();
    json.key("lineCount");
    json.number(lineCount);
    json.key("multiSheet");
    json.boolean(settings.multiSheet());
    json.key("soundPresent");
    json.boolean(project.soundPresent);
    json.key("sounds");
    json.beginArray();
    for (const auto& s : project.sounds)
        writeSound(json, s);
    json.endArray();
    json.key("patterns");
    json.beginObject();
    json.key("led");
    writePatterns(json, project.patterns.led);
    json.key("buzzer");
    writePatterns(json, project.patterns.buzzer);
    json.endObject();
    json.key("card");
    json.beginObject();
    // Each Card Information field is named by the table and read through its member pointer, so
    // the card object follows the table's order.
    for (const auto& f : kCardInformationFields)
        json.field(f.name, project.card.*f.value);
    json.endObject();
    json.key("sheets");
    json.beginArray();
    // Every one of the kSheetCount sheets is written, whether it holds anything or not and in
    // either sheet mode.
    for (int s = 0; s < kSheetCount; ++s)
        writeSheet(json, project.sheets[static_cast<std::size_t>(s)], lineCount);
    json.endArray();
    json.endObject();
}

int run(const ShowArguments& args, const CliContext& context) {
    const Configuration configuration = runningConfiguration(context, args.options);
    ConsoleDialogs dialogs;
    const auto document = loadDocument(args.file, configuration, dialogs, args.options);
    if (!document)
        return document.exitCode;
    const Project& project = document->project();
    // Output goes straight to std::cout in blocks, with no JSON tree built first.
    JsonWriter json(std::cout);
    writeProject(json, project, document->configuration().settings);
    // finish writes what is held; the closing newline is the caller's, so it follows here.
    json.finish();
    std::cout << '\n';
    // A failed write is not seen here: it stays in std::cout's state for the end of the command.
    return 0;
}

}  // namespace

void addShowCommand(CLI::App& app, CliContext& context) {
    auto args = std::make_shared<ShowArguments>();
    CLI::App* sub = app.add_subcommand("show", "Load a Control File and print the Project as JSON");
    addHomeOption(*sub, context);
    addProjectOptions(*sub, args->options);
    sub->add_option("FILE", args->file, "Control File (.vxa, .ktr or .wpj)")->required();
    sub->callback([&context, args] { context.exitCode = run(*args, context); });
}

}  // namespace vexa::cli
