/*
 * Runs the command-line tool for the settings store. RunSettingsTool reads leading options, looks
 * the command up in kCommands to check its argument count and decide how the store is opened, and
 * then either checks or restores the file directly or opens the store and passes it to Run. Run
 * works through a basINIRegistry whose messages go to `err`, except for delete-value and dump,
 * which call the store itself. Each path ends in one of three exit statuses: success or true,
 * false or missing, and error.
 */
#include "app/SettingsTool.h"

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "platform/LineReader.h"
#include "platform/StreamMessageSink.h"
#include "settings/LoaderSteps.h"
#include "settings/SettingsSchema.h"
#include "settings/SettingsText.h"
#include "settings/SqliteSettingsStore.h"
#include "settings/StoreIntegrity.h"
#include "settings/StoreLocation.h"
#include "settings/basINIRegistry.h"

namespace corvane {
namespace {

// Exit statuses as listed at the end of the usage text; a shell reads 0 as true, so key-exists can
// be used directly in an if.
constexpr int kTrueOrSuccess = 0;
constexpr int kFalseOrMissing = 1;
constexpr int kError = 2;

constexpr const char* kUsage = R"(usage: corvane-settings [--store PATH] COMMAND [ARGUMENTS]

The settings store of the Corvane traffic-signal controller on the command line.
Keys are paths such as "\SOFTWARE\Vek\Corvane\Prog1"; names match without regard to case.

Commands:
  create-key KEY           create KEY, and every missing key above it
  key-exists KEY           exit status 0 when KEY exists, 1 when it does not
  value-exists KEY NAME    exit status 0 when KEY holds a value NAME, 1 when not
  get KEY NAME             print the value's text (as the controller reads it);
                           exit status 1 when it is missing
  set KEY NAME TEXT        write TEXT as value NAME of KEY; KEY must exist
  delete-value KEY NAME    delete one value; exit status 1 when it is missing
  init                     create every missing timing program and default value,
                           as the controller does when it starts
  dump [KEY]               print KEY (default: the whole store) and everything below it
  import FILE              read a dump back ("-" for standard input), all or nothing
  check                    check the store and its last good copy (PATH.bak, kept
                           after every init, Save and import); exit status 0 when
                           the store is sound, 2 when it is not
  restore                  check the last good copy and put it back into the store;
                           stop every program that uses the store first

Options:
  --store PATH             the store file; otherwise $CORVANE_STORE, otherwise
                           /var/lib/corvane/settings.db
  --help                   show this text

Exit status: 0 success or true, 1 false or missing, 2 error.
)";

// A command's allowed argument count, from minArguments to maxArguments inclusive, and the access
// it opens the store with.
struct Command {
    std::size_t minArguments;
    std::size_t maxArguments;
    std::optional<StoreAccess> access;  // none: the command looks at the file itself
};

// std::less<> makes the lookup transparent, so find needs no temporary key.
const std::map<std::string, Command, std::less<>> kCommands = {
    {"create-key", {1, 1, StoreAccess::ReadWrite}},
    {"key-exists", {1, 1, StoreAccess::ReadOnly}},
    {"value-exists", {2, 2, StoreAccess::ReadOnly}},
    {"get", {2, 2, StoreAccess::ReadOnly}},
    {"set", {3, 3, StoreAccess::ReadWrite}},
    {"delete-value", {2, 2, StoreAccess::ReadWrite}},
    {"init", {0, 0, StoreAccess::ReadWrite}},
    {"dump", {0, 1, StoreAccess::ReadOnly}},
    {"import", {1, 1, StoreAccess::ReadWrite}},
    {"check", {0, 0, std::nullopt}},
    {"restore", {0, 0, std::nullopt}},
};

// Prints the problem, then the full usage, always returning kError.
int UsageError(std::ostream& err, const std::string& problem) {
    err << "corvane-settings: " << problem << "\n\n" << kUsage;
    return kError;
}

std::string UnusableStore(const std::string& storePath, const OpenedStore& opened) {
    return "cannot use the settings store " + storePath + ": " + opened.Problem(storePath);
}

// Opens the store read-only and checks the last good copy on its own, printing a line for each.
// Only the store decides the status: a bad copy still gives 0 when the store opens.
int Check(const std::string& storePath, std::ostream& out) {
    const OpenedStore opened = SqliteSettingsStore::Open(storePath, StoreAccess::ReadOnly);
    const std::string copyProblem = CheckLastGoodCopy(storePath);
    out << storePath << ": " << (opened.store ? "ok" : opened.error) << '\n'
        << LastGoodCopyPath(storePath) << ": " << (copyProblem.empty() ? "ok" : copyProblem) << '\n';
    // When the store is damaged, the recovery advice follows the two status lines.
    if (opened.damaged) {
        out << HowToRecover(storePath) << '\n';
    }
    return opened.store ? kTrueOrSuccess : kError;
}

// An empty problem text from RestoreLastGoodCopy means it succeeded.
int Restore(const std::string& storePath, std::ostream& out, std::ostream& err) {
    if (const std::string problem = RestoreLastGoodCopy(storePath); !problem.empty()) {
        err << "corvane-settings: cannot restore " << storePath << ": " << problem << '\n';
        return kError;
    }
    out << "restored " << storePath << " from its last good copy " << LastGoodCopyPath(storePath) << '\n';
    return kTrueOrSuccess;
}

// The command name and argument count were already checked by RunSettingsTool, so args[0] to
// args[2] are present wherever they are read.
int Run(const std::string& command, const std::vector<std::string>& args, SettingsStore& store,
        basINIRegistry& registry, std::ostream& out, std::ostream& err) {
    // Compares registry failures before and after the command. Any failure reported during it
    // turns the status into kError, so a get that fails to read gives 2, not 1.
    const int failuresBefore = registry.FailureCount();
    auto status = [&](bool result) {
        if (registry.FailureCount() != failuresBefore) {
            return kError;
        }
        return result ? kTrueOrSuccess : kFalseOrMissing;
    };
    if (command == "create-key") {
        registry.CreateRegKey(HKEY_LOCAL_MACHINE, args[0]);
        return status(true);
    }
    if (command == "key-exists") {
        return status(registry.RegKeyExists(HKEY_LOCAL_MACHINE, args[0]));
    }
    if (command == "value-exists") {
        return status(registry.RegValueExists(HKEY_LOCAL_MACHINE, args[0], args[1]));
    }
    if (command == "get") {
        const SettingValue value = registry.GetRegValue(HKEY_LOCAL_MACHINE, args[0], args[1]);
        // An empty value is treated as missing: nothing is printed and the status is 1.
        if (!value.IsEmpty()) {
            out << value.Text() << '\n';
        }
        return status(!value.IsEmpty());
    }
    if (command == "set") {
        registry.SetRegValue(HKEY_LOCAL_MACHINE, args[0], args[1], args[2]);
        return status(true);
    }
    if (command == "init") {
        WriteMissingDefaults(registry);
        return status(true);
    }
    // Both go to the store directly so the tool can tell a missing key (error) from a missing
    // value (status 1) by the outcome.
    if (command == "delete-value" || command == "dump") {
        // Only dump can arrive without arguments; its path is then empty.
        const std::string_view path = NormaliseKeyPath(args.empty() ? std::string_view() : args[0]);
        const StoreResult result =
            command == "dump" ? DumpSettings(store, path, out) : store.DeleteValue(path, args[1]);
        switch (result.outcome) {
            case StoreOutcome::Ok:
                return kTrueOrSuccess;
            case StoreOutcome::ValueMissing:
                return kFalseOrMissing;
            case StoreOutcome::KeyMissing:
                err << "corvane-settings: there is no key [" << path << "]\n";
                return kError;
            // Any other outcome is reported with the store's own text.
            default:
                err << "corvane-settings: " << result.text << '\n';
                return kError;
        }
    }
    // import
    std::ifstream file;
    // "-" reads the dump from standard input; otherwise the opened file replaces it.
    std::istream* in = &std::cin;
    if (args[0] != "-") {
        if (const std::string problem = OpenTextFile(args[0], file); !problem.empty()) {
            err << "corvane-settings: cannot read " << args[0] << ": " << problem << "; nothing was imported\n";
            return kError;
        }
        in = &file;
    }
    // The whole text is parsed before anything is written, so a syntax error leaves the store
    // untouched.
    const ParsedSettingsText parsed = ParseSettingsText(*in);
    if (parsed.errorLine != 0) {
        err << "corvane-settings: " << args[0] << ", line " << parsed.errorLine << ": " << parsed.error
            << "; nothing was imported\n";
        return kError;
    }
    // A false result from ImportSettings is reported as nothing having been imported.
    if (!ImportSettings(registry, parsed.keys)) {
        err << "corvane-settings: nothing was imported\n";
        return kError;
    }
    return kTrueOrSuccess;
}

}  // namespace

// Starts from the default store path, which --store replaces.
int RunSettingsTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::string storePath = DefaultStorePath();
    std::size_t next = 0;
    // Options are read only before the command; the first argument without a leading "--" is the
    // command, and anything after it is passed to the command as an argument.
    while (next < arguments.size() && arguments[next].starts_with("--")) {
        const std::string& option = arguments[next];
        if (option == "--help") {
            out << kUsage;
            return kTrueOrSuccess;
        }
        // Accepts both "--store PATH" and "--store=PATH"; 8 is the length of "--store=". A --store
        // with nothing after it falls through to the unknown-option branch.
        if (option == "--store" && next + 1 < arguments.size()) {
            storePath = arguments[next + 1];
            next += 2;
        } else if (option.starts_with("--store=")) {
            storePath = option.substr(8);
            ++next;
        } else {
            return UsageError(err, "unknown option " + option);
        }
        // Runs after each option, so an empty path from either form is refused.
        if (storePath.empty()) {
            return UsageError(err, "--store needs a file name, not an empty text");
        }
    }
    if (next == arguments.size()) {
        return UsageError(err, "no command given");
    }
    const std::string& command = arguments[next];
    const auto found = kCommands.find(command);
    if (found == kCommands.end()) {
        return UsageError(err, "unknown command " + command);
    }
    // Every argument after the command, in order.
    const std::vector<std::string> args(arguments.begin() + static_cast<std::ptrdiff_t>(next) + 1, arguments.end());
    if (args.size() < found->second.minArguments || args.size() > found->second.maxArguments) {
        return UsageError(err, "wrong number of arguments for " + command);
    }

    // check and restore have no access mode and never open the store here.
    if (!found->second.access) {
        return command == "check" ? Check(storePath, out) : Restore(storePath, out, err);
    }
    // Opened read-only or read-write according to the command's entry.
    OpenedStore opened = SqliteSettingsStore::Open(storePath, *found->second.access);
    if (!opened.store) {
        err << "corvane-settings: " << UnusableStore(storePath, opened) << '\n';
        return kError;
    }
    // The store opened but reports that writes are refused, so the tool stops with 2 before
    // running any command.
    if (!opened.writesRefused.empty()) {
        err << "corvane-settings: cannot write the settings store " << storePath << ": " << opened.writesRefused
            << '\n';
        return kError;
    }
    // Registry messages go to `err` with the tool's prefix instead of a dialog.
    StreamMessageSink messages(err, "corvane-settings: ");
    basINIRegistry registry(*opened.store, messages);
    return Run(command, args, *opened.store, registry, out, err);
}

}  // namespace corvane
