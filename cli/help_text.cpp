// The help text of diurnal-temp-cli, made from the commands and options as declared with CLI11.
#include "help_text.h"

#include "help_language.h"

#include <algorithm>
#include <sstream>

namespace cli {

namespace {

// The usage lines are broken before this column.
constexpr std::size_t kUsageWidth = 90;
// The descriptions of the options start in this column.
constexpr std::size_t kOptionColumn = 16;

const char* const kOptionsHeading = HELP_TEXT(
    "CliHelp",
    "Options (numbers as in the window's fields: \".\" as decimal point, optional exponent):");

// After the description of an option that a command requires.
const char* const kRequired = HELP_TEXT("CliHelp", " (required)");

bool IsHelp(const CLI::App* command, const CLI::Option* option) {
    return option == command->get_help_ptr();
}

// "--month M", or "--all" for a flag. CLI11 appends the description of each check to the value's
// name ("auto|least-squares:{auto,least-squares}"); the name as declared says it already.
std::string Synopsis(const CLI::Option* option) {
    if (option->get_positional()) return option->get_type_name();
    std::string text = option->get_name();
    if (option->get_items_expected_max() != 0) {
        const std::string value = option->get_type_name();
        text += " " + value.substr(0, value.find(':'));
    }
    return text;
}

// A command's usage: its options in brackets (a required one without), options that exclude each
// other in one bracket, broken into lines under the first.
std::string Usage(const std::string& program, const CLI::App* command) {
    const std::string start = "  " + program + " " + command->get_name() + " ";
    std::vector<std::string> items;
    std::vector<const CLI::Option*> listed;
    for (const CLI::Option* option : command->get_options()) {
        if (IsHelp(command, option) || std::count(listed.begin(), listed.end(), option)) continue;
        std::string item = Synopsis(option);
        listed.push_back(option);
        for (const CLI::Option* other : option->get_excludes()) {
            item += " | " + Synopsis(other);
            listed.push_back(other);
        }
        items.push_back(option->get_required() ? item : "[" + item + "]");
    }
    std::string text = start;
    std::size_t lineStart = 0;
    bool first = true;
    for (const std::string& item : items) {
        if (!first && text.size() - lineStart + 1 + item.size() > kUsageWidth) {
            lineStart = text.size() + 1;
            text += "\n" + std::string(start.size(), ' ');
        } else if (!first) {
            text += ' ';
        }
        text += item;
        first = false;
    }
    return text + "\n";
}

// `text` with every line after the first indented by `indent` spaces.
std::string Indented(const std::string& text, std::size_t indent) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\n') out += std::string(indent, ' ');
    }
    return out;
}

// Every option of the commands once, each where it first comes: an option that only a later
// command has goes after the option it follows there.
std::vector<const CLI::Option*> AllOptions(const std::vector<const CLI::App*>& commands) {
    std::vector<const CLI::Option*> all;
    const auto find = [&all](const CLI::Option* option) {
        return std::find_if(all.begin(), all.end(), [option](const CLI::Option* listed) {
            return listed->get_name() == option->get_name();
        });
    };
    for (const CLI::App* command : commands) {
        auto next = all.begin();
        for (const CLI::Option* option : command->get_options()) {
            if (IsHelp(command, option)) continue;
            const auto found = find(option);
            if (found != all.end()) {
                next = found + 1;
            } else {
                next = all.insert(next, option) + 1;
            }
        }
    }
    return all;
}

// An option of `command` by its name, or null; the help option is the program's.
const CLI::Option* OwnOption(const CLI::App* command, const std::string& name) {
    for (const CLI::Option* option : command->get_options())
        if (!IsHelp(command, option) && option->get_name() == name) return option;
    return nullptr;
}

// The option's description as declared, with a word where it is required.
std::string Description(const CLI::Option* option) {
    std::string text = option->get_description();
    if (option->get_required()) text += HelpTranslated(kRequired);
    return text;
}

// One description of an option in the program's help, with the commands that have it.
struct Described {
    std::vector<std::string> commands;
    std::string synopsis;
    std::string text;
};

// The description under the names of its commands ("hourly, validate: …"), unless it names
// one of them already ("network: …").
std::string Prefixed(const Described& described) {
    for (const std::string& command : described.commands)
        if (described.text.starts_with(command + ": ")) return described.text;
    std::string names;
    for (const std::string& command : described.commands)
        names += (names.empty() ? "" : ", ") + command;
    return names.empty() ? described.text : names + ": " + described.text;
}

// The synopsis and the space up to the descriptions' column; a synopsis too long for the column
// puts its description on the next line.
void WriteSynopsis(std::ostream& text, const std::string& synopsis) {
    const std::string shown = "  " + synopsis;
    if (shown.size() + 2 > kOptionColumn)
        text << shown << "\n" << std::string(kOptionColumn, ' ');
    else
        text << shown << std::string(kOptionColumn - shown.size(), ' ');
}

} // namespace

std::string HelpText::make_help(const CLI::App* app, std::string, CLI::AppFormatMode) const {
    const CLI::App* program = app;
    while (program->get_parent() != nullptr)
        program = program->get_parent();
    std::vector<const CLI::App*> commands;
    if (app == program) {
        for (const CLI::App* command : program->get_subcommands({}))
            commands.push_back(command);
    } else {
        commands.push_back(app);
    }

    std::ostringstream text;
    text << HelpTranslated(HELP_TEXT("CliHelp", "Usage:")) << "\n";
    for (const CLI::App* command : commands)
        text << Usage(program->get_name(), command);
    if (app == program) text << "  " << program->get_name() << " --help\n";

    std::size_t nameWidth = 0;
    for (const CLI::App* command : commands)
        nameWidth = std::max(nameWidth, command->get_name().size() + 4);
    text << "\n";
    for (const CLI::App* command : commands) {
        const std::string name = command->get_name();
        text << name << std::string(nameWidth - name.size(), ' ')
             << Indented(command->get_description(), nameWidth) << "\n";
    }

    std::vector<const CLI::Option*> options = AllOptions(commands);
    options.push_back(program->get_help_ptr());
    text << "\n" << HelpTranslated(kOptionsHeading) << "\n";
    for (const CLI::Option* option : options) {
        // Each command's own synopsis and description of the option, the same ones once.
        std::vector<Described> described;
        for (const CLI::App* command : commands) {
            const CLI::Option* own = OwnOption(command, option->get_name());
            if (own == nullptr) continue;
            const Described each{{command->get_name()}, Synopsis(own), Description(own)};
            const auto same =
                std::find_if(described.begin(), described.end(), [&each](const Described& listed) {
                    return listed.synopsis == each.synopsis && listed.text == each.text;
                });
            if (same == described.end())
                described.push_back(each);
            else
                same->commands.push_back(each.commands.front());
        }
        if (described.empty()) described.push_back({{}, Synopsis(option), Description(option)});
        const bool several = described.size() > 1;
        std::string shownSynopsis;
        for (const Described& each : described) {
            if (each.synopsis != shownSynopsis) {
                WriteSynopsis(text, each.synopsis);
                shownSynopsis = each.synopsis;
            } else {
                text << std::string(kOptionColumn, ' ');
            }
            text << (several ? Prefixed(each) : each.text) << "\n";
        }
    }
    text << "\n" << app->get_footer();
    return text.str();
}

} // namespace cli
