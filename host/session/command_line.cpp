/*
 * Turns the program's words into HostOptions and holds the usage text. ParseCommandLine reads
 * leading options one word at a time, and each -c and -b adds a step in the order given. A tool
 * option ends parsing after its files are counted, and "--" or the first word that is not an
 * option ends it too. The words left over become the arguments, and the checks at the end reject
 * combinations the usage text does not allow.
 */
#include "host/session/command_line.h"

#include <cstddef>

namespace velmora::vatix {

const char16_t kHostUsageText[] =
    u"Usage: vatix [-U] [-8] [ARG...]\n"
    u"       vatix [-U] [-8] -c LINE [-c LINE | -b FILE ...]\n"
    u"       vatix [-U] [-8] -b FILE [-c LINE | -b FILE ...]\n"
    u"       vatix [-U] [-8] -i\n"
    u"       vatix [-U] --history [FILE] | --forget FILE | --forget-all\n"
    u"       vatix [-U] --from-fortune FILE...\n"
    u"       vatix --version | -h | --help\n"
    u"\n"
    u"Runs the Vatix plugin as Take Command would, with the plugin found at the\n"
    u"path in the environment variable VATIX_PLUGIN, else beside this program or\n"
    u"in ../lib/vatix/ seen from its folder (an installation).\n"
    u"\n"
    u"  ARG...                  run VATIX once with these arguments and\n"
    u"                          exit with its result\n"
    u"  -                       (as the file) pick from standard input, recording\n"
    u"                          nothing; also with standard input a pipe and no file\n"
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
    u"  -h, --help              show this text\n"
    u"  --                      the words that follow are arguments of VATIX\n"
    u"\n"
    u"Host lines: VATIX args, ECHO text, SET NAME=VALUE, HELP NAME, USAGE NAME,\n"
    u"REM text, EXIT, and any other name the plugin implements.\n";

namespace {

// fewestFiles and mostFiles bound how many words must and may follow the tool option.
struct ToolOption {
  std::u16string_view name;
  HostTool tool;
  size_t fewestFiles, mostFiles;
};

// All bits are set, so no word count can exceed it.
constexpr size_t kAnyNumber = size_t(-1);

constexpr ToolOption kToolOptions[] = {
    {u"--version", HostTool::kVersion, 0, 0},
    {u"--history", HostTool::kHistory, 0, 1},
    {u"--forget", HostTool::kForget, 1, 1},
    {u"--forget-all", HostTool::kForgetAll, 0, 0},
    {u"--from-fortune", HostTool::kFromFortune, 1, kAnyNumber},
};

const ToolOption* FindTool(std::u16string_view word) {
  for (const ToolOption& option : kToolOptions) {
    if (option.name == word) return &option;
  }
  return nullptr;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::u16string>& words, HostOptions& options,
                      std::u16string& error) {
  // Starting from defaults means a reused HostOptions carries nothing over from an earlier parse.
  options = HostOptions{};
  size_t i = 0;
  for (; i < words.size(); ++i) {
    const std::u16string& word = words[i];
    if (word == u"-U") {
      options.unicodeOutput = true;
    } else if (word == u"-8") {
      options.utf8Output = true;
    } else if (word == u"-h" || word == u"--help") {
      options.help = true;
    } else if (word == u"-i") {
      options.interactive = true;
    } else if (word == u"-c" || word == u"-b") {
      // A -c or -b as the last word has no value to take.
      if (i + 1 == words.size()) {
        error = u"option " + word + u" needs " + (word == u"-c" ? u"a line" : u"a file name");
        return false;
      }
      // The next word is taken as the value even when it starts with "-", and i steps over it.
      options.steps.push_back({word == u"-c" ? HostStep::kLine : HostStep::kBatchFile, words[++i]});
    } else if (const ToolOption* tool = FindTool(word)) {
      options.tool = tool->tool;
      // i now points at the first file. For "--forget a", words.size() - i is 1, which lies within
      // the bounds of 1 to 1.
      ++i;
      if (words.size() - i < tool->fewestFiles) {
        error = u"option " + word + u" needs a file name";
        return false;
      }
      if (words.size() - i > tool->mostFiles) {
        // This is the first word beyond those allowed. For "--history a b" it is "b".
        error = u"unexpected argument " + words[i + tool->mostFiles];
        return false;
      }
      // The words after a tool option stay in arguments as its files.
      break;
    } else if (word == u"--") {
      ++i;
      break;
    } else if (word.size() > 1 && word[0] == u'-') {
      error = u"unknown option " + word;
      return false;
    } else {
      break;
    }
  }
  options.arguments.assign(words.begin() + std::ptrdiff_t(i), words.end());

  const bool running = options.interactive || !options.steps.empty();
  if (running && options.tool != HostTool::kNone) {
    // A tool only gets here through its break, which left i one past the tool word, so words[i -
    // 1] names the tool option.
    error = words[i - 1] + u" cannot be combined with -c, -b or -i";
    return false;
  }
  if (options.interactive && !options.steps.empty()) {
    error = u"-i cannot be combined with -c or -b";
    return false;
  }
  // When lines are being run there is no place for VATIX arguments. A bare word after the steps is
  // rejected here.
  if (running && !options.arguments.empty()) {
    error = u"unexpected argument " + options.arguments.front();
    return false;
  }
  return true;
}

}  // namespace velmora::vatix
