#include "engine/pick_line.h"

#include <algorithm>
#include <new>
#include <type_traits>

#include "abi/host_services.h"
#include "abi/limits.h"
#include "engine/decode.h"
#include "engine/detect_encoding.h"
#include "engine/history_store.h"
#include "engine/line_offsets.h"
#include "engine/line_scan.h"
#include "engine/random_choice.h"
#include "report/error_prefix.h"

namespace velmora::vatix {

int32_t LastLineNumber = -1;

namespace {

// How messages name the copy of standard input the host saved.
constexpr char16_t kStandardInputName[] = u"standard input";

// At least this many lines always stay eligible for a random pick.
constexpr uint32_t kAlwaysEligible = 4;

// Where the numbered lines of a small file begin. Static: it is too big for
// the stack, and the plugin serves one call at a time.
LineOffsets LineIndex;
// The true name of the file picked from. Not on the stack, where each call
// below it would fault in pages of the stack that no call had reached. The
// host fills it: only the pages the name takes are touched.
char16_t TrueNameBuffer[kTrueNameLength];

// The index and the scan's buffer of a pick from a large file, in large
// pages: in small ones they cost it about a hundred faults, at tens of
// microseconds each where the system runs in a virtual machine. With the
// buffer's pages in place, the file is read in whole reads from the start,
// in fewer system calls.
struct LargeScanMemory {
  LineOffsets index;
  uint8_t buffer[kScanBufferSize];
};
static_assert(std::is_trivially_destructible_v<LargeScanMemory>);
// From this size on, a file's index and buffer take more small pages than
// one large page costs.
constexpr uint64_t kLargeScanFrom = 2 << 20;

// The open file with its block and read state, for one pick.
struct Reader {
  const char16_t* name;
  UniqueFile file;
  UniqueBlock block;
  uint32_t count = 0;
  uint32_t position = 0;
  int encoding = kSingleByte;
  int codePageIndex = 0;
  PendingUnits pending;

  char16_t Next() {
    return ReadFileChar(&file, name, encoding, codePageIndex, &block, &count, &position, &pending);
  }
};

// A random line below lines that is none of the first exclusions entries
// of history. The draw spans exactly the eligible lines: history entries
// that repeat or lie past the end of the file leave more lines eligible.
uint32_t DrawLine(uint32_t lines, const uint32_t* history, uint32_t exclusions, int biased) {
  uint32_t excluded[kHistoryLength];
  uint32_t count = 0;
  for (uint32_t i = 0; i < exclusions; ++i) {
    const uint32_t line = history[i];
    if (line < lines && std::find(excluded, excluded + count, line) == excluded + count) {
      excluded[count++] = line;
    }
  }
  const int32_t rank = RandomBelow(int32_t(lines - count), biased);
  return uint32_t(NthUnused(uint32_t(rank), excluded, count));
}

// The system has no code for this.
constexpr char16_t kFileGotShorter[] = u"The file got shorter while it was being read";

// Reads the line that starts at offset into line, up to its terminator or
// MAX_ARG_LEN - 1 units, short of a surrogate pair that the limit would cut. scanned is where the
// scan stopped: a file that now ends before it was changed since, and would give a cut or empty
// line. False after a read error, which it reports.
bool ReadLine(Reader& reader, uint64_t offset, uint64_t scanned, char16_t* line) {
  // Reading on from wherever the file stands would deliver some other text
  // as the chosen line.
  if (!Platform().seekFile(reader.file.get(), offset)) {
    // The seam tells no reason when a seek fails.
    ReportFileError(u"Error reading \"%s\":\r\n", reader.name, kUnknownError);
    return false;
  }
  reader.count = 0;
  reader.position = 0;
  reader.pending = {};
  line[0] = 0;
  for (int length = 0; length < MAX_ARG_LEN - 1; ++length) {
    const uint32_t before = reader.position;
    const char16_t c = reader.Next();
    if (reader.position == kPositionError) return false;
    if (reader.position == kPositionEnd && offset < scanned) {
      ReportError(u"Error reading \"%s\":\r\n%s\r\n", reader.name, kFileGotShorter);
      return false;
    }
    if (IsTerminator(c) || (length == MAX_ARG_LEN - 2 && IsHighSurrogate(c))) break;
    line[length] = c;
    line[length + 1] = 0;
    // Every block but the last is full, so a position that went back means
    // exactly one new block was loaded during the character; a unit pending
    // from the character before takes no byte.
    const uint32_t after = reader.position;
    offset += after >= before ? after - before : uint64_t(after) + kBlockSize - before;
  }
  return true;
}

}  // namespace

int PickLine(const PickRequest& request) {
  const char16_t* fileName = request.fileName;
  char16_t* line = request.line;
  const uint32_t lineNumber = request.lineNumber;
  const int codePageIndex = request.codePageIndex;
  if (!fileName || !line) return -1;
  // The name is consumed here: line may be the same memory.
  char16_t* const trueName = TrueNameBuffer;
  trueName[0] = 0;
  // Without a true name (a full name too long for the buffer) the host
  // hands back the name as given, which may be another file's tomorrow:
  // the pick keeps no history under it.
  const bool hasTrueName = QueryTrueName(fileName, trueName) == 0;
  const int32_t n = request.remembered < 0 || request.remembered > int32_t(kHistoryLength)
                        ? int32_t(kDefaultRemembered)
                        : request.remembered;

  Reader reader;
  reader.name = trueName;
  reader.codePageIndex = codePageIndex;
  uint32_t error = 0;
  reader.file.reset(Platform().openRead(trueName, &error));
  if (!reader.file) {
    ReportFileError(u"Error opening \"%s\":\r\n", trueName, error);
    return 2;
  }
  if (!Platform().isDiskFile(reader.file.get())) {
    ReportError(u"Not a file: \"%s\"\r\n", trueName);
    return 2;
  }
  // A copy of standard input lasts one run: a history of it would only
  // push real files out, and the store is left alone.
  const bool standardInput = Platform().isSavedInput(reader.file.get());
  if (standardInput) reader.name = kStandardInputName;
  reader.block = AllocateBlock(kScanBufferSize);
  if (!reader.block) {
    ReportError(u"Error allocating file buffer\r\n");
    return 2;
  }
  const int32_t first =
      ReadFileByte(&reader.file, reader.name, &reader.block, &reader.count, &reader.position);
  if (first == -1) return 2;
  if (first == -2) {
    ReportError(u"\"%s\" is empty!\r\n", reader.name);
    return 2;
  }

  LineOffsets* index = &LineIndex;
  uint8_t* scanBuffer = nullptr;
  uint64_t size = 0;
  UniqueMapping large;
  if (Platform().fileSize(reader.file.get(), &size) && size >= kLargeScanFrom) {
    large = MapLargePages(sizeof(LargeScanMemory));
  }
  if (large) {
    LargeScanMemory* const memory = new (large.get()) LargeScanMemory;
    index = &memory->index;
    scanBuffer = memory->buffer;
  }
  const DetectedEncoding detected = DetectEncoding(reader.block.get(), reader.count);
  index->Clear();
  LineScanner scanner(detected.encoding, codePageIndex, detected.startOffset, index,
                      kMaxIndexedLines, detected.awaitsNonAscii);
  const int32_t indexed = IndexLines(&reader.file, reader.name, &reader.block, reader.count,
                                     detected.startOffset, scanner, scanBuffer);
  if (indexed < 0) return 2;
  reader.encoding = scanner.encoding();
  if (indexed == 0) {
    ReportError(u"\"%s\" contains no text!\r\n", reader.name);
    return 2;
  }
  const uint32_t lines = uint32_t(indexed);

  const bool named = lineNumber < lines;
  const bool recording = request.record && !named && !standardInput;
  const UniqueStore key = standardInput || !hasTrueName ? UniqueStore()
                          : recording                   ? OpenHistoryKey()
                                                        : OpenHistoryKeyToRead();
  HistoryList history;
  LoadHistory(key.get(), trueName, history);
  const uint32_t exclusions =
      lines < kAlwaysEligible ? 0 : std::min(uint32_t(n), lines - kAlwaysEligible);
  const uint32_t chosen = named ? lineNumber : DrawLine(lines, history, exclusions, request.biased);

  if (!ReadLine(reader, (*index)[chosen], scanner.offset(), line)) return 2;
  if (recording) {
    RecordPick(key.get(), trueName, history, chosen, n);
    LastLineNumber = int32_t(chosen);
  }
  return 0;
}

}  // namespace velmora::vatix
