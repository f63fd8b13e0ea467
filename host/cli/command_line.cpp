/*
 * Turns the program's words into HostOptions. OptionTable places the program's own options ahead
 * of every VATIX switch, each switch at option::kSwitch plus its number. ReadWords feeds
 * GnuOptionReader's items to ReadOption and ReadArgument, and notes in a Reading how the user
 * spelled what the messages will name, along with the tool's files. Only after every word has been
 * read does CheckCombinations refuse options that conflict, so a message can name options that
 * were given in any order. HostUsageText builds the help from the fixed head, one row per switch,
 * and the fixed tail.
 */
#include "host/cli/command_line.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "abi/vatix_switches.h"
#include "host/cli/gnu_options.h"
#include "host/cli/program_arguments.h"
#include "host/cli/switch_options.h"
#include "host/cli/switch_values.h"

namespace velmora::vatix {

namespace {

// HostUsageText places the switch rows between this head and kUsageTail.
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

// What each option does, the id of its row. The switches of VATIX follow
// the program's own options, each at kSwitch plus its switch's number.
namespace option {
// These values are the rows' ids in the option table. kSwitch must stay last: switch ids are
// counted from it, and ReadOption passes every id it does not name to ReadSwitch.
enum Id : int {
  kUnicode,
  kUtf8,
  kHelp,
  kInteractive,
  kLine,
  kBatchFile,
  kMatch,
  kIgnoreCase,
  kSource,
  kVersion,
  kHistory,
  kForget,
  kForgetAll,
  kFromFortune,
  kEqual,
  kFiles,
  kShort,
  kLong,
  kLength,
  kSwitch
};
}  // namespace option

// The program's own options, in the order an ambiguous name lists them.
constexpr GnuOption kHostOptions[] = {
    {option::kUnicode, u'U', u"", false},
    {option::kUtf8, u'8', u"", false},
    {option::kHelp, u'h', u"help", false},
    {option::kInteractive, u'i', u"", false},
    {option::kLine, u'c', u"", true, u"a line"},
    {option::kBatchFile, u'b', u"", true, u"a file name"},
    {option::kMatch, u'm', u"match", true, u"a pattern"},
    {option::kIgnoreCase, 0, u"ignore-case", false},
    {option::kSource, 0, u"source", false},
    {option::kVersion, 0, u"version", false},
    // A tool's first file may follow "=" too.
    {option::kHistory, 0, u"history", false, u"a file name", true},
    {option::kForget, 0, u"forget", false, u"a file name", true},
    {option::kForgetAll, 0, u"forget-all", false},
    {option::kFromFortune, 0, u"from-fortune", false, u"a file name", true},
    {option::kEqual, u'e', u"equal", false},
    {option::kFiles, u'f', u"files", false},
    {option::kShort, u's', u"short", false},
    {option::kLong, 0, u"long", false},
    {option::kLength, 0, u"length", true, u"a number"},
};

// The program's options, then the command's.
const std::vector<GnuOption>& OptionTable() {
  // Built once, on the first call. Host rows come first; each switch row takes whether it needs a
  // value from FormOf.
  static const std::vector<GnuOption> table = [] {
    std::vector<GnuOption> rows(std::begin(kHostOptions), std::end(kHostOptions));
    for (const SwitchOption& row : SwitchOptions()) {
      rows.push_back(
          {option::kSwitch + int(row.id), row.letter, row.longName, FormOf(row.id).takesValue});
    }
    return rows;
  }();
  return table;
}

// How many file names a tool takes.
struct FileCount {
  size_t fewest, most;
};

// kVersion and kForgetAll fall to the default and take no file; SIZE_MAX leaves --from-fortune
// without an upper bound.
FileCount FilesOf(HostTool tool) {
  switch (tool) {
    case HostTool::kHistory:
      return {0, 1};
    case HostTool::kForget:
      return {1, 1};
    case HostTool::kFromFortune:
      return {1, SIZE_MAX};  // any number
    default:
      return {0, 0};
  }
}

// What the words ask beyond the options themselves: how the user wrote
// what the messages name, and the tool's file names.
struct Reading {
  // The first argument or switch as written, which the "unexpected argument" messages name.
  std::u16string firstArgument;       // as written
  std::u16string toolSpelled;         // the tool's option, when given
  std::u16string lineSpelled;         // -l or --line, when given
  std::u16string choiceSpelled;       // the last of -e, -f, -s, --long, when given
  std::vector<std::u16string> files;  // of the tool
};

// One line of the options' help: the option, the plugin's switch, what it does.
std::u16string OptionLine(std::u16string shown, std::u16string_view slash,
                          std::u16string_view help) {
  // The switch's slash form starts at column 29 and the help at column 34. For example, "  -e,
  // --equal" (13 characters) is padded with spaces out to column 29.
  constexpr size_t kSwitchColumn = 29, kHelpColumn = kSwitchColumn + 5;
  shown.resize(kSwitchColumn, u' ');
  shown += slash;
  shown.resize(kHelpColumn, u' ');
  return shown + std::u16string(help) + u"\n";
}

void AppendOptionsHelp(std::u16string& text) {
  for (const SwitchOption& row : SwitchOptions()) {
    const VatixSwitchForm& form = FormOf(row.id);
    // Without a letter, six spaces stand in for "  -x, ", so that every long name starts in the
    // same column.
    std::u16string shown = row.letter ? std::u16string(u"  -") + row.letter + u", " : u"      ";
    // Appended, not joined: GCC 12 warns falsely about joined strings here
    // (its bug 105329).
    shown.append(u"--").append(row.longName);
    if (form.takesValue) shown.append(u"=").append(row.valueName);
    text += OptionLine(shown, form.slash, row.help);
  }
  // Help is no row of SwitchOptions, so its row is added here, with the slash form of the kHelp
  // switch.
  text += OptionLine(u"  -h, --help", FormOf(VatixSwitch::kHelp).slash,
                     u"show this text (/?? adds the version)");
}

using Item = GnuOptionReader::Item;

// --length's value: a whole number of characters.
bool ReadLength(const Item& item, uint32_t& limit, std::u16string& error) {
  const std::u16string& value = item.value;
  uint64_t number = 0;
  // Nine digits at most keep the number below 10^9, which the uint32_t cast holds whole. "160"
  // gives 160; "", "12a" and "1234567890" are refused.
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
  // Set at the start and cleared only at the end, so every refusal below leaves it true.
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
    // A search, or a saying with its source, is a run of its own, and cannot share the run with
    // host lines or a tool.
    if (options.tool != HostTool::kNone || !options.steps.empty() || options.interactive) {
      error = searching + u" cannot be combined with -c, -b, -i or a tool";
      return false;
    }
    if (options.match && options.source) {
      error = options.matchSpelled + u" cannot be combined with --source";
      return false;
    }
    // lineSpelled is set by ReadSwitch only for the line-number switch.
    if (options.match && !lineSpelled.empty()) {
      error = options.matchSpelled + u" cannot be combined with " + lineSpelled;
      return false;
    }
  }
  options.errorSaysAll = false;
  return true;
}

// A switch of VATIX becomes its argument: "/W:60". The value is checked
// here, where the option is known as the user typed it; a number holds
// nothing that the plugin could read as another switch.
bool ReadSwitch(VatixSwitch id, const Item& item, HostOptions& options, Reading& read,
                std::u16string& error) {
  const VatixSwitchForm& form = FormOf(id);
  // Only switches that take a value are checked; on failure errorSaysAll is set, as in
  // CheckSearchOptions.
  if (form.takesValue && !CheckSwitchValue(id, item.spelled, item.value, error)) {
    options.errorSaysAll = true;
    return false;
  }
  if (id == VatixSwitch::kLineNumber) read.lineSpelled = item.spelled;
  // A switch counts as an argument, so the first of these may be a switch as the user spelled it.
  if (read.firstArgument.empty()) read.firstArgument = item.spelled;
  options.arguments.push_back(std::u16string(form.slash) +
                              (form.takesValue ? u":" + item.value : u""));
  return true;
}

// A tool takes the other words as file names; options may still follow
// them.
bool ReadTool(HostTool tool, const Item& item, HostOptions& options, Reading& read,
              std::u16string& error) {
  // A second tool is refused as soon as it is read, naming both spellings.
  if (options.tool != HostTool::kNone) {
    error = item.spelled + u" cannot be combined with " + read.toolSpelled;
    return false;
  }
  options.tool = tool;
  read.toolSpelled = item.spelled;
  // "--forget=" with nothing after the "=" is refused; without "=", the files come from the words
  // that follow.
  if (item.hasValue && item.value.empty()) {
    error = u"option " + read.toolSpelled + u" needs a file name";
    return false;
  }
  if (item.hasValue) read.files.push_back(item.value);
  return true;
}

// Reads one option into what it asks.
bool ReadOption(const Item& item, HostOptions& options, Reading& read, std::u16string& error) {
  // The cases that return settle everything themselves. The cases that break are options of the
  // choice, which go on to record their spelling below.
  switch (option::Id(item.option->id)) {
    case option::kUnicode:
      options.unicodeOutput = true;
      return true;
    case option::kUtf8:
      options.utf8Output = true;
      return true;
    case option::kHelp:
      options.help = true;
      return true;
    case option::kInteractive:
      options.interactive = true;
      return true;
    case option::kLine:
      options.steps.push_back({HostStep::kLine, item.value});
      return true;
    case option::kBatchFile:
      options.steps.push_back({HostStep::kBatchFile, item.value});
      return true;
    case option::kMatch:
      options.match = true;
      options.pattern = item.value;
      options.matchSpelled = item.spelled;
      return true;
    case option::kIgnoreCase:
      options.ignoreCase = true;
      return true;
    case option::kSource:
      options.source = true;
      return true;
    case option::kVersion:
      return ReadTool(HostTool::kVersion, item, options, read, error);
    case option::kHistory:
      return ReadTool(HostTool::kHistory, item, options, read, error);
    case option::kForget:
      return ReadTool(HostTool::kForget, item, options, read, error);
    case option::kForgetAll:
      return ReadTool(HostTool::kForgetAll, item, options, read, error);
    case option::kFromFortune:
      return ReadTool(HostTool::kFromFortune, item, options, read, error);
    case option::kEqual:
      options.choice.equal = true;
      break;
    case option::kFiles:
      options.choice.listFiles = true;
      break;
    case option::kShort:
      options.choice.length.kind = LengthFilter::kShort;
      break;
    case option::kLong:
      options.choice.length.kind = LengthFilter::kLong;
      break;
    // Because this returns, --length never becomes choiceSpelled, so the check on the choice never
    // names it.
    case option::kLength:
      return ReadLength(item, options.choice.length.limit, error);
    default:
      // Every id past the host's own is a switch; subtracting kSwitch gives its VatixSwitch.
      return ReadSwitch(VatixSwitch(item.option->id - option::kSwitch), item, options, read, error);
  }
  // An option of the choice, which the checks name.
  read.choiceSpelled = item.spelled;
  return true;
}

// A word that is no option: an argument of VATIX, or a file of the tool.
void ReadArgument(const std::u16string& word, std::u16string argument, HostOptions& options,
                  Reading& read) {
  // Once a tool has been read, words become its files. Words before the tool go to arguments, and
  // CheckToolFiles later refuses those: in "vatix x --history", x is an unexpected argument.
  if (options.tool != HostTool::kNone) {
    read.files.push_back(word);
    return;
  }
  if (read.firstArgument.empty()) read.firstArgument = word;
  options.arguments.push_back(std::move(argument));
}

// Reads the words into what they ask, refusing only what a word alone makes
// wrong, and a second tool.
bool ReadWords(const std::vector<std::u16string>& words, HostOptions& options, Reading& read,
               std::u16string& error) {
  // item is reused for each call. After kEnd, every word left goes to ReadArgument, with word kept
  // as is for a tool's files and FileAfterDoubleDash's form used for an argument of VATIX.
  GnuOptionReader reader(OptionTable(), words);
  for (Item item;;) {
    if (!reader.Next(item, error)) return false;
    switch (item.kind) {
      case Item::kEnd:
        for (const std::u16string& word : reader.Rest()) {
          ReadArgument(word, FileAfterDoubleDash(word), options, read);
        }
        return true;
      case Item::kWord:
        ReadArgument(item.value, item.value, options, read);
        break;
      case Item::kOption:
        if (!ReadOption(item, options, read, error)) return false;
        break;
    }
  }
}

bool CheckToolFiles(const HostOptions& options, const Reading& read, std::u16string& error) {
  const FileCount count = FilesOf(options.tool);
  // Example: --forget with no file fails here, since fewest is 1. "--history a b" has two files
  // against a most of 1, so it names files[1], "b".
  if (read.files.size() < count.fewest) {
    error = u"option " + read.toolSpelled + u" needs a file name";
    return false;
  }
  if (read.files.size() > count.most) {
    error = u"unexpected argument " + read.files[count.most];
    return false;
  }
  if (!options.arguments.empty()) {
    error = u"unexpected argument " + read.firstArgument;
    return false;
  }
  return true;
}

// Refuses the options that cannot go together.
bool CheckCombinations(HostOptions& options, const Reading& read, std::u16string& error) {
  // The order of the checks decides which message is shown when several apply: the tool's files
  // first, then the search options, then the choice, then host lines.
  const bool tool = options.tool != HostTool::kNone;
  if (tool && !CheckToolFiles(options, read, error)) return false;
  if (!CheckSearchOptions(options, read.lineSpelled, error)) return false;
  const bool running = options.interactive || !options.steps.empty();
  // The choice among files is the program's own: host lines, tools and
  // --match do not make it, and would leave the option unheeded.
  if (!read.choiceSpelled.empty() && (running || tool || options.match)) {
    error = read.choiceSpelled + u" cannot be combined with " +
            (options.match ? options.matchSpelled : u"-c, -b, -i or a tool");
    return false;
  }
  if (running && tool) {
    error = read.toolSpelled + u" cannot be combined with -c, -b or -i";
    return false;
  }
  if (options.interactive && !options.steps.empty()) {
    error = u"-i cannot be combined with -c or -b";
    return false;
  }
  // Host lines from -c, -b or -i take no names of files or switches.
  if (running && !options.arguments.empty()) {
    error = u"unexpected argument " + read.firstArgument;
    return false;
  }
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
  // Starts from defaults, so nothing from an earlier call carries over; Reading is local for the
  // same reason.
  options = HostOptions{};
  Reading read;
  if (!ReadWords(words, options, read, error) || !CheckCombinations(options, read, error)) {
    return false;
  }
  // For a tool, the arguments become its files. CheckToolFiles has already refused any other
  // argument, so nothing given by the user is dropped here.
  if (options.tool != HostTool::kNone) options.arguments = std::move(read.files);
  return true;
}

}  // namespace velmora::vatix
