#include "host/tools/fortune_conversion.h"

#include <algorithm>
#include <string_view>

#include "abi/limits.h"
#include "host/base/decimal.h"
#include "host/base/system_reason.h"
#include "host/cli/collection_files.h"
#include "host/cli/program_arguments.h"
#include "host/tools/fortune_converter.h"
#include "platform/handles.h"

namespace velmora::vatix {

namespace {

// Bytes read from a collection at a time.
constexpr uint32_t kCollectionBlock = 65536;
std::u16string ProblemText(FortuneProblem problem, const std::u16string& shown, uint64_t line) {
  const std::u16string where = shown + u", line " + Decimal(line) + u": ";
  switch (problem) {
    case FortuneProblem::kNotUtf8:
      return where + u"not UTF-8, read as Windows-1252";
    case FortuneProblem::kHoldsMark:
      return where +
             u"saying holds \u00A7 or \u00B6, which a sayings file reads as marks, left out";
    case FortuneProblem::kTooLong:
      break;
  }
  return where + u"saying longer than " + Decimal(MAX_ARG_LEN - 1) + u" characters, left out";
}

// Writes the sayings of a collection as they are read; kUnreadable when it
// cannot be opened or read to its end. file: opened already, or null with
// openError.
ExitStatus ConvertCollection(OsFile* file, uint32_t openError, const std::u16string& shown,
                             OutputStream& out, const HostReport& report) {
  const UniqueFile owned(file);
  if (!file) {
    report(u"cannot read " + shown + u": " + SystemReason(openError));
    return kUnreadable;
  }
  // The sayings written so far are no collection: "vatix --from-fortune dir
  // > dir/all.txt" would read them back.
  if (Platform().isStandardOutput(file)) return kSuccess;
  FortuneConverter converter(
      [&](std::u16string_view saying) { out.Write(std::u16string(saying) += kLineEnd); },
      [&](FortuneProblem problem, uint64_t line) { report(ProblemText(problem, shown, line)); });
  std::vector<char> block(kCollectionBlock);
  for (;;) {
    uint32_t got = 0, code = 0;
    if (!Platform().readBlock(file, block.data(), kCollectionBlock, &got, &code)) {
      report(u"cannot read " + shown + u": " + SystemReason(code));
      return kUnreadable;
    }
    // Nothing more is read once nothing more can be written.
    if (out.failed()) return kSuccess;
    if (got == 0) break;
    converter.Take(std::string_view(block.data(), got));
  }
  converter.Finish();
  return kSuccess;
}

// name: as the user knows it; opened: the name it opens by. A named pipe
// is waited on, as cat waits, until its writer comes.
ExitStatus ConvertFile(const std::u16string& name, const std::u16string& opened, OutputStream& out,
                       const HostReport& report) {
  uint32_t code = 0;
  OsFile* file = Platform().openStream(opened.c_str(), &code);
  return ConvertCollection(file, code, u"\"" + name + u"\"", out, report);
}

// Every collection of a folder, in the order of their names, chosen as a
// pick from the folder chooses its files.
ExitStatus ConvertFolder(const std::u16string& folder, OutputStream& out,
                         const HostReport& report) {
  std::vector<CollectionFile> files;
  uint32_t code = 0;
  if (!CollectionFiles(folder, &files, &code)) {
    report(u"cannot read the folder \"" + folder + u"\": " + SystemReason(code));
    return kUnreadable;
  }
  if (files.empty()) {
    report(u"no fortune collection in the folder \"" + folder +
           u"\" (hidden files and .dat index files do not count)");
    return kUnreadable;
  }
  ExitStatus status = kSuccess;
  for (const CollectionFile& file : files) {
    status = std::max(status, ConvertFile(file.path, file.trueName, out, report));
  }
  return status;
}

}  // namespace

ExitStatus ConvertFortunes(const std::vector<std::u16string>& names, OutputStream& out,
                           const HostReport& report) {
  ExitStatus status = kSuccess;
  for (const std::u16string& name : names) {
    uint32_t code = 0;
    if (name == kStandardInput) {
      OsFile* input = Platform().openStandardInput(&code);
      status = std::max(status, ConvertCollection(input, code, u"standard input", out, report));
    } else if (IsFolder(name)) {
      status = std::max(status, ConvertFolder(name, out, report));
    } else {
      status = std::max(status, ConvertFile(name, name, out, report));
    }
  }
  return status;
}

}  // namespace velmora::vatix
