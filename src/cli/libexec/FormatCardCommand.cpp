// vexa format-card DEVICE --fat16 [--label NAME] [--yes]: a removable card
// made FAT16 through UDisks2 (cli/CardFormatting).
#include "cli/CardFormatting.h"
#include "cli/Commands.h"
#include "cli/HelperCommands.h"
#include "udisks/UDisks2Service.h"

#include <iostream>
#include <memory>

namespace vexa::cli {

// The card arguments live in a shared pointer the callback copies, so the options' storage
// outlives this function. FormatCard receives them with a UDisks2 service made only when the
// command runs and with the console streams; its result becomes the exit code.
void addFormatCardCommand(CLI::App& app, CliContext& context) {
    auto args = std::make_shared<FormatCardArguments>();
    CLI::App* sub =
        app.add_subcommand(std::string(kFormatCardHelper.name), std::string(kFormatCardHelper.description));
    addHomeOption(*sub, context);
    sub->add_option("DEVICE", args->device, "the card's block device (/dev/sdb1), as vexa cards lists it")->required();
    // Only a flag here: the parser does not mark it required.
    sub->add_flag("--fat16", args->fat16, "make FAT16, the file system the device reads (required)");
    sub->add_option("--label", args->label, "volume label: up to 11 letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~");
    sub->add_flag("--yes", args->yes, "do not ask (for scripts): the card's data is lost without a question");
    sub->callback([&context, args] {
        UDisks2Service service;
        context.exitCode = FormatCard(*args, service, std::cin, std::cout, std::cerr);
    });
}

}  // namespace vexa::cli
