#include "host/cli/command_line.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "abi/vatix_switches.h"
#include "host/cli/gnu_options.h"
#include "host/cli/program_arguments.h"
#include "host/cli/switch_options.h"
#include "host/cli/switch_values.h"

namespace velmora::vatix {

namespace {

constexpr std::u16string_view kUsageHead =
    u"Usage: vatix [OPTION]... [[N%] FILE | FOLDER | @LIST]... | -\n"
    u"       vatix [-U] [-8] -c LINE [-c LINE | -b FILE ...]\n"
    u"       vatix [-U] [-8] -b FILE [-c LINE | -b FILE ...]\n"
    u"       vatix [-U] [-8] -i\n"
    u"       vatix [-U] --history [FILE] | --forget FILE | --forget-all\n"
    u"       vatix [-U] --from-fortune FILE...\n"
    u"       vatix --version | -h | --help\n"
    u"\n"
    u"Shows a random saying of FILE, avoiding those it showed lately; of a\n"
    u"sayings file of FOLDER, files of more sayings more often; of a file listed\n"
    u"in LIST; or of standard input, only when asked with -. Among several names,\n"
    u"each saying is as likely as any other, but for a name after N%, which has\n"
    u"N percent of the picks. A fortune collection (sayings between lines of %)\n"
    u"is read as it lies. Without a name, of the file or folder in the variable\n"
    u"VATIX, else of the default collection: the sayings files in\n"
    u"$XDG_DATA_HOME/vatix/ (~/.local/share/vatix/), else those installed with\n"
    u"vatix.\n"
    u"\n"
    u"Options of the saying, with the plugin's own switches (which work too):\n";

constexpr std::u16string_view kUsageTail =
    u"\n"
    u"Options of the choice:\n"
    u"  -e, --equal             every file the same odds, whatever its sayings\n"
    u"  -f, --files             list the files and their odds, pick nothing\n"
    u"  -s, --short             only sayings of at most --length characters\n"
    u"      --long              only sayings of more than --length characters\n"
    u"      --length=N          the length of -s and --long (160)\n"
    u"\n"
    u"Options of the search and the source:\n"
    u"  -m, --match=PATTERN     show every saying that the extended regular\n"
    u"                          expression PATTERN (as egrep's) matches, each\n"
    u"                          followed by a line \"%\", each file's name on\n"
    u"                          standard error before its first; record nothing\n"
    u"      --ignore-case       with --match, ignore letter case (-i runs host lines)\n"
    u"      --source            write \"(FILE, line N)\" and \"%\" before the saying:\n"
    u"                          vatix --line N FILE shows it again\n"
    u"\n"
    u"Options of the host program:\n"
    u"  -                       (as the file) pick from standard input, recording\n"
    u"                          nothing; without it, standard input is never read\n"
    u"  -c LINE                 run a host line\n"
    u"  -b FILE                 run the lines of FILE as a batch file\n"
    u"  -i                      read host lines from standard input until\n"
    u"                          its end or EXIT\n"
    u"  -U                      write redirected output as UTF-16LE\n"
    u"  -8                      turn the option utf8output on\n"
    u"  --history [FILE]        list the remembered files (or FILE) and the\n"
    u"                          line numbers picked from them, newest first\n"
    u"  --forget FILE           forget the history of FILE\n"
    u"  --forget-all            forget every history\n"
    u"  --from-fortune FILE...  write a sayings file made from fortune collections\n"
    u"  --version               show the version\n"
    u"  --                      the words that follow are files or switches of\n"
    u"                          VATIX, never options (for a file named \"-q\")\n"
    u"\n"
    u"Runs the Vatix plugin as Take Command would, with the plugin found at the\n"
    u"path in the environment variable VATIX_PLUGIN, else beside this program or\n"
    u"in ../lib/vatix/ seen from its folder (an installation).\n"
    u"\n"
    u"Host lines: VATIX args, ECHO text, SET NAME=VALUE, HELP NAME, USAGE NAME,\n"
    u"REM text, EXIT, and any other name the plugin implements.\n";

// What an option of the command line does.
struct Action {
  enum Kind {
    kUnicode,
    kUtf8,
    kHelp,
    kInteractive,
    kLine,
    kBatchFile,
    kTool,
    kSwitch,
    kEqual,
    kFiles,
    kShort,
    kLong,
    kLength,
    kMatch,
    kIgnoreCase,
    kSource
  } kind;
  HostTool tool = HostTool::kNone;
  size_t fewestFiles = 0, mostFiles = 0;  // for a tool
  const SwitchOption* switchOption = nullptr;
};

constexpr size_t kAnyNumber = size_t(-1);

// The options, and beside each (same position) what it does.
struct OptionTable {
  std::vector<GnuOption> options;
  std::vector<Action> actions;

  OptionTable() {
    Add({u'U', u"", false}, {Action::kUnicode});
    Add({u'8', u"", false}, {Action::kUtf8});
    Add({u'h', u"help", false}, {Action::kHelp});
    Add({u'i', u"", false}, {Action::kInteractive});
    Add({u'c', u"", true, u"a line"}, {Action::kLine});
    Add({u'b', u"", true, u"a file name"}, {Action::kBatchFile});
    Add({u'm', u"match", true, u"a pattern"}, {Action::kMatch});
    Add({0, u"ignore-case", false}, {Action::kIgnoreCase});
    Add({0, u"source", false}, {Action::kSource});
    Add({0, u"version", false}, {Action::kTool, HostTool::kVersion, 0, 0});
    // A tool's first file may follow "=" too.
    Add({0, u"history", false, u"a file name", true}, {Action::kTool, HostTool::kHistory, 0, 1});
    Add({0, u"forget", false, u"a file name", true}, {Action::kTool, HostTool::kForget, 1, 1});
    Add({0, u"forget-all", false}, {Action::kTool, HostTool::kForgetAll, 0, 0});
    Add({0, u"from-fortune", false, u"a file name", true},
        {Action::kTool, HostTool::kFromFortune, 1, kAnyNumber});
    Add({u'e', u"equal", false}, {Action::kEqual});
    Add({u'f', u"files", false}, {Action::kFiles});
    Add({u's', u"short", false}, {Action::kShort});
    Add({0, u"long", false}, {Action::kLong});
    Add({0, u"length", true, u"a number"}, {Action::kLength});
    for (const SwitchOption& row : SwitchOptions()) {
      Add({row.letter, row.longName, FormOf(row.id).takesValue},
          {.kind = Action::kSwitch, .switchOption = &row});
    }
  }
  void Add(const GnuOption& option, const Action& action) {
    options.push_back(option);
    actions.push_back(action);
  }
  const Action& For(const GnuOption* option) const {
    return actions[size_t(option - options.data())];
  }
};

const OptionTable& Table() {
  static const OptionTable table;
  return table;
}

// The plugin's switch for an option and its value: "/W:60". The value is
// checked here, where the option is known as the user typed it; a number
// holds nothing that the plugin could read as another switch.
bool SwitchWord(const SwitchOption& row, const std::u16string& spelled, std::u16string_view value,
                std::u16string& word, std::u16string& error) {
  const VatixSwitchForm& form = FormOf(row.id);
  word = form.slash;
  if (!form.takesValue) return true;
  if (!CheckSwitchValue(row.id, spelled, value, error)) return false;
  word = word + u":" + std::u16string(value);
  return true;
}

// One line of the options' help: the option, the plugin's switch, what it does.
std::u16string OptionLine(std::u16string option, std::u16string_view slash,
                          std::u16string_view help) {
  constexpr size_t kSwitchColumn = 29, kHelpColumn = kSwitchColumn + 5;
  option.resize(kSwitchColumn, u' ');
  option += slash;
  option.resize(kHelpColumn, u' ');
  return option + std::u16string(help) + u"\n";
}

void AppendOptionsHelp(std::u16string& text) {
  for (const SwitchOption& row : SwitchOptions()) {
    const VatixSwitchForm& form = FormOf(row.id);
    std::u16string option = row.letter ? std::u16string(u"  -") + row.letter + u", " : u"      ";
    option += u"--" + std::u16string(row.longName);
    if (form.takesValue) option += u"=" + std::u16string(row.valueName);
    text += OptionLine(option, form.slash, row.help);
  }
  text += OptionLine(u"  -h, --help", FormOf(VatixSwitch::kHelp).slash,
                     u"show this text (/?? adds the version)");
}

// --length's value: a whole number of characters.
bool ReadLength(const GnuOptionReader::Item& item, uint32_t& limit, std::u16string& error) {
  const std::u16string& value = item.value;
  uint64_t number = 0;
  bool valid = !value.empty() && value.size() <= 9;
  for (const char16_t c : value) {
    valid = valid && c >= u'0' && c <= u'9';
    number = number * 10 + (c - u'0');
  }
  if (!valid) {
    error = item.spelled + u" needs a number of characters, not \"" + value + u"\"";
    return false;
  }
  limit = uint32_t(number);
  return true;
}

// --match, --ignore-case and --source with what they need and what they
// cannot go with. Where the user wanted grep's -i, a pointer to the option.
bool CheckSearchOptions(HostOptions& options, const std::u16string& lineSpelled,
                        std::u16string& error) {
  options.errorSaysAll = true;
  if (options.match && options.interactive) {
    error = u"-i reads host lines; to ignore letter case with " + options.matchSpelled +
            u", use --ignore-case";
    return false;
  }
  if (options.ignoreCase && !options.match) {
    error = u"--ignore-case works only with -m or --match";
    return false;
  }
  const std::u16string searching = options.match ? options.matchSpelled : u"--source";
  if (options.match || options.source) {
    if (options.tool != HostTool::kNone || !options.steps.empty() || options.interactive) {
      error = searching + u" cannot be combined with -c, -b, -i or a tool";
      return false;
    }
    if (options.match && options.source) {
      error = options.matchSpelled + u" cannot be combined with --source";
      return false;
    }
    if (options.match && !lineSpelled.empty()) {
      error = options.matchSpelled + u" cannot be combined with " + lineSpelled;
      return false;
    }
  }
  options.errorSaysAll = false;
  return true;
}

}  // namespace

std::u16string HostUsageText() {
  std::u16string text(kUsageHead);
  AppendOptionsHelp(text);
  text += kUsageTail;
  return text;
}

bool ParseCommandLine(const std::vector<std::u16string>& words, HostOptions& options,
                      std::u16string& error) {
  options = HostOptions{};
  const OptionTable& table = Table();
  GnuOptionReader reader(table.options, words);
  std::u16string firstArgument;  // as written, for the messages
  std::u16string toolName;
  std::u16string lineSpelled;    // -l or --line, when given
  std::u16string choiceSpelled;  // the last of -e, -f, -s, --long, when given
  const Action* tool = nullptr;
  std::vector<std::u16string> files;  // of the tool
  for (GnuOptionReader::Item item;;) {
    if (!reader.Next(item, error)) return false;
    if (item.kind == GnuOptionReader::Item::kEnd) {
      const std::span<const std::u16string> rest = reader.Rest();
      if (tool) {
        files.insert(files.end(), rest.begin(), rest.end());
        break;
      }
      if (firstArgument.empty() && !rest.empty()) firstArgument = rest.front();
      for (const std::u16string& word : rest) {
        options.arguments.push_back(FileAfterDoubleDash(word));
      }
      break;
    }
    if (item.kind == GnuOptionReader::Item::kWord) {
      if (tool) {
        files.push_back(item.value);
        continue;
      }
      if (firstArgument.empty()) firstArgument = item.value;
      options.arguments.push_back(item.value);
      continue;
    }
    const Action& action = table.For(item.option);
    switch (action.kind) {
      case Action::kUnicode:
        options.unicodeOutput = true;
        break;
      case Action::kUtf8:
        options.utf8Output = true;
        break;
      case Action::kHelp:
        options.help = true;
        break;
      case Action::kInteractive:
        options.interactive = true;
        break;
      case Action::kLine:
      case Action::kBatchFile:
        options.steps.push_back(
            {action.kind == Action::kLine ? HostStep::kLine : HostStep::kBatchFile, item.value});
        break;
      case Action::kEqual:
        options.choice.equal = true;
        choiceSpelled = item.spelled;
        break;
      case Action::kFiles:
        options.choice.listFiles = true;
        choiceSpelled = item.spelled;
        break;
      case Action::kShort:
      case Action::kLong:
        options.choice.length.kind =
            action.kind == Action::kShort ? LengthFilter::kShort : LengthFilter::kLong;
        choiceSpelled = item.spelled;
        break;
      case Action::kLength:
        if (!ReadLength(item, options.choice.length.limit, error)) return false;
        break;
      case Action::kMatch:
        options.match = true;
        options.pattern = item.value;
        options.matchSpelled = item.spelled;
        break;
      case Action::kIgnoreCase:
        options.ignoreCase = true;
        break;
      case Action::kSource:
        options.source = true;
        break;
      case Action::kSwitch: {
        if (action.switchOption->id == VatixSwitch::kLineNumber) lineSpelled = item.spelled;
        std::u16string word;
        if (!SwitchWord(*action.switchOption, item.spelled, item.value, word, error)) {
          options.errorSaysAll = true;
          return false;
        }
        if (firstArgument.empty()) firstArgument = item.spelled;
        options.arguments.push_back(word);
        break;
      }
      case Action::kTool:
        // A tool takes the other words as file names; options may still
        // follow them.
        if (tool) {
          error = item.spelled + u" cannot be combined with " + toolName;
          return false;
        }
        tool = &action;
        toolName = item.spelled;
        if (item.hasValue && item.value.empty()) {
          error = u"option " + toolName + u" needs a file name";
          return false;
        }
        if (item.hasValue) files.push_back(item.value);
        break;
    }
  }
  if (tool) {
    if (files.size() < tool->fewestFiles) {
      error = u"option " + toolName + u" needs a file name";
      return false;
    }
    if (files.size() > tool->mostFiles) {
      error = u"unexpected argument " + files[tool->mostFiles];
      return false;
    }
    if (!options.arguments.empty()) {
      error = u"unexpected argument " + firstArgument;
      return false;
    }
    options.tool = tool->tool;
    options.arguments = std::move(files);
  }

  if (!CheckSearchOptions(options, lineSpelled, error)) return false;
  const bool running = options.interactive || !options.steps.empty();
  // The choice among files is the program's own: host lines, tools and
  // --match do not make it, and would leave the option unheeded.
  if (!choiceSpelled.empty() && (running || options.tool != HostTool::kNone || options.match)) {
    error = choiceSpelled + u" cannot be combined with " +
            (options.match ? options.matchSpelled : u"-c, -b, -i or a tool");
    return false;
  }
  if (running && options.tool != HostTool::kNone) {
    error = toolName + u" cannot be combined with -c, -b or -i";
    return false;
  }
  if (options.interactive && !options.steps.empty()) {
    error = u"-i cannot be combined with -c or -b";
    return false;
  }
  if (running && !options.arguments.empty()) {
    error = u"unexpected argument " + firstArgument;
    return false;
  }
  return true;
}

}  // namespace velmora::vatix
