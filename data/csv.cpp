// Writing and reading the ";"-separated text form of a grid.
#include "csv.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <vector>

#include "datafile.h"
#include "messagetext.h"

namespace {

bool NeedsQuotes(const std::string& field, char separator) {
  return field.find_first_of("\"\r\n") != std::string::npos || field.find(separator) != std::string::npos;
}

void AppendField(std::string& out, const std::string& field, char separator) {
  if (!NeedsQuotes(field, separator)) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Files written by older Windows programs are in Windows-1252; bytes 0x80-0x9F hold the
// typographic characters, the rest matches Latin-1. Undefined bytes map to themselves.
void AppendWindows1252(std::string& out, unsigned char c) {
  static const unsigned short k80[32] = {
      0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};
  AppendUtf8(out, c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : c);
}

// Checks UTF-8 a block at a time; a character may be cut by a block's end.
class Utf8Check {
 public:
  void Feed(std::string_view s) {
    for (unsigned char c : s) {
      if (!valid_) return;
      if (pending_ > 0) {
        if ((c & 0xC0) != 0x80) {
          valid_ = false;
          return;
        }
        cp_ = (cp_ << 6) | (c & 0x3F);
        if (--pending_ == 0 && (cp_ < min_ || cp_ > 0x10FFFF || (cp_ >= 0xD800 && cp_ <= 0xDFFF))) valid_ = false;
        continue;
      }
      if (c < 0x80) continue;
      if ((c & 0xE0) == 0xC0) pending_ = 1, cp_ = c & 0x1F, min_ = 0x80;
      else if ((c & 0xF0) == 0xE0) pending_ = 2, cp_ = c & 0x0F, min_ = 0x800;
      else if ((c & 0xF8) == 0xF0) pending_ = 3, cp_ = c & 0x07, min_ = 0x10000;
      else valid_ = false;
    }
  }
  bool Valid() const { return valid_ && pending_ == 0; }

 private:
  bool valid_ = true;
  int pending_ = 0;
  unsigned cp_ = 0, min_ = 0;
};

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// The bytes of a CSV text, from memory or read from a file a block at a time, with what the parser
// must know before it starts: whether the text is UTF-8 (otherwise it is Windows-1252), and
// whether its lines end in carriage returns alone (no line feed anywhere). For a file this takes
// one reading pass of its own; only one block is held at a time. A leading byte-order mark is
// skipped, and with carriage-return line ends each carriage return is given as a line feed.
class ByteSource {
 public:
  explicit ByteSource(std::string_view text) : data_(text.data()), size_(text.size()), end_(true) {
    if (text.substr(0, kBom.size()) == kBom) pos_ = kBom.size();
    Utf8Check check;
    check.Feed(text.substr(pos_));
    utf8_ = check.Valid();
    lineFeeds_ = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    returns_ = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\r'));
    crLines_ = lineFeeds_ == 0 && returns_ > 0;
    empty_ = pos_ == size_;
    fileSize_ = size_;
  }

  ByteSource(const std::string& path, std::size_t blockSize) : path_(path), block_(blockSize < 4 ? 4 : blockSize) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) throw DataFileError(std::string(kMsgFileNotFound) + "\n" + path);
    if (std::filesystem::is_directory(path, ec))
      throw DataFileError(FillText(TranslateText("Data", "Não foi possível ler o arquivo '%1': é uma pasta."), {path}));
    Open();
    // First pass: the encoding and the line ends.
    char head[3];
    const std::size_t headSize = std::fread(head, 1, sizeof head, file_);
    const bool bom = std::string_view(head, headSize) == kBom;
    Utf8Check check;
    bool sawLf = false, sawCr = false;
    std::size_t regularSize = 0;
    const bool regular = IsRegularFile(path, regularSize);
    // Reading stops at a line longer than kMaxLineBytes, and for anything that is not a regular
    // file (a pipe, /dev/zero) after kMaxStreamBytes.
    std::size_t lineBytes = 0;
    long long lines = 1;
    auto scan = [&](std::string_view b) {
      check.Feed(b);
      lineFeeds_ += static_cast<std::size_t>(std::count(b.begin(), b.end(), '\n'));
      returns_ += static_cast<std::size_t>(std::count(b.begin(), b.end(), '\r'));
      sawLf = lineFeeds_ > 0;
      sawCr = returns_ > 0;
      for (std::size_t from = 0; from < b.size();) {
        const std::size_t end = b.find_first_of("\r\n", from);
        lineBytes += (end == std::string_view::npos ? b.size() : end) - from;
        if (lineBytes > kMaxLineBytes) ThrowLineTooLong(path, lines);
        if (end == std::string_view::npos) break;
        lineBytes = 0;
        if (b[end] == '\n' || !sawLf) ++lines;
        from = end + 1;
      }
    };
    if (regular && regularSize > ReadMemoryLimit()) ThrowTooLargeForMemory(path);
    if (!bom) scan(std::string_view(head, headSize));
    std::size_t total = headSize;
    for (std::size_t got; (got = ReadBlock(buffer_, 0)) > 0;) {
      total += got;
      if (!regular && total > kMaxStreamBytes) ThrowStreamTooLong(path);
      scan(std::string_view(buffer_.data(), got));
    }
    if (std::ferror(file_)) Unreadable();
    fileSize_ = total;
    utf8_ = check.Valid();
    crLines_ = !sawLf && sawCr;
    empty_ = total == (bom ? kBom.size() : 0);
    // Second pass, for the parser, after the byte-order mark.
    if (std::fseek(file_, bom ? static_cast<long>(kBom.size()) : 0L, SEEK_SET) != 0) Unreadable();
  }

  ~ByteSource() {
    if (file_ != nullptr) std::fclose(file_);
  }
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  bool Utf8() const { return utf8_; }
  bool Empty() const { return empty_; }
  std::size_t FileSize() const { return fileSize_; }
  // How many lines the text has at most (quoted fields may hold line ends): a count of its bytes.
  std::size_t MostLines() const { return (crLines_ ? returns_ : lineFeeds_) + 1; }

  // The byte k places ahead, or -1 past the end.
  int Peek(std::size_t k = 0) {
    if (pos_ + k >= size_ && !Fill(k)) return -1;
    const char c = data_[pos_ + k];
    return static_cast<unsigned char>(crLines_ && c == '\r' ? '\n' : c);
  }
  void Skip(std::size_t n = 1) { pos_ += n; }

 private:
  void Open() {
    file_ = std::fopen(path_.c_str(), "rb");
    if (file_ == nullptr)
      throw DataFileError(FillText(TranslateText("Data", "Não foi possível abrir o arquivo '%1': %2"), {path_, std::strerror(errno)}));
    buffer_.resize(block_ + 8);
    data_ = buffer_.data();
  }
  [[noreturn]] void Unreadable() {
    throw DataFileError(FillText(TranslateText("Data", "Não foi possível ler o arquivo '%1'."), {path_}));
  }

  std::size_t ReadBlock(std::vector<char>& into, std::size_t at) {
    return std::fread(into.data() + at, 1, block_, file_);
  }

  // Makes byte pos_ + k available: keeps the unread bytes and reads the next block after them.
  bool Fill(std::size_t k) {
    while (pos_ + k >= size_) {
      if (end_ || file_ == nullptr) return false;
      const std::size_t keep = size_ - pos_;
      std::memmove(buffer_.data(), buffer_.data() + pos_, keep);
      if (buffer_.size() < keep + block_) buffer_.resize(keep + block_);
      data_ = buffer_.data();
      pos_ = 0;
      const std::size_t got = ReadBlock(buffer_, keep);
      size_ = keep + got;
      if (got == 0) {
        if (std::ferror(file_)) Unreadable();
        end_ = true;
      }
    }
    return true;
  }

  std::string path_;
  std::size_t block_ = 0;
  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t pos_ = 0;
  bool end_ = false;
  bool utf8_ = true;
  bool crLines_ = false;
  bool empty_ = false;
  std::size_t fileSize_ = 0;
  std::size_t lineFeeds_ = 0, returns_ = 0;
};

[[noreturn]] void TooLargeForMemory(const std::string& fileName, std::size_t fileSize) {
  throw DataFileError(FillText(TranslateText("Data", "O arquivo CSV '%1' (%2 MB) é grande demais para a memória disponível."), {fileName, std::to_string(fileSize >> 20)}));
}

[[noreturn]] void Fail(const std::string& fileName, int line, const std::string& what) {
  throw DataFileError(FillText(TranslateText("Data", "Erro no arquivo CSV '%1', linha %2: %3"), {fileName, std::to_string(line), what}));
}

// The parser over a ByteSource. Each pass of the loop reads one field and the separator after it.
// Rows go straight into the table's rows (column 0 left for the row numbers), so the text is held
// once, as the table.
TextTable ParseCsvSource(ByteSource& in, const std::string& fileName, char separator) {
  if (in.Empty()) throw DataFileError(FillText(TranslateText("Data", "O arquivo CSV '%1' está vazio."), {fileName}));
  const bool utf8 = in.Utf8();
  auto append = [utf8](std::string& field, int c) {
    if (utf8 || c < 0x80) field += static_cast<char>(c);
    else AppendWindows1252(field, static_cast<unsigned char>(c));
  };
  const std::string nulMessage = TranslateText("Data", "o arquivo contém um byte nulo e não é um texto.");

  // The table's cells row after row, `width` to a row (column 0 left for the row numbers): one
  // block, grown only after checking that it stays within the memory reading may take, together
  // with the texts too long to sit inside their cells.
  const std::size_t memoryLimit = ReadMemoryLimit();
  std::vector<std::string> cells;
  std::size_t rows = 0, width = 0, textBytes = 0;
  // Room for `count` cells, or for `planned` when more: a full block doubles.
  auto makeRoom = [&](std::size_t count, std::size_t planned) {
    const std::size_t places = std::max({count, planned, count > cells.capacity() ? 2 * cells.capacity() : 0});
    if (places <= cells.capacity()) return;
    if (places > (memoryLimit - std::min(memoryLimit, textBytes)) / sizeof(std::string)) TooLargeForMemory(fileName, in.FileSize());
    cells.reserve(places);
  };
  std::vector<std::string> fields(1);  // column 0
  std::string field;
  int line = 1;
  while (true) {
    field.clear();
    if (in.Peek() == '"') {
      const int startLine = line;
      in.Skip();
      bool closed = false;
      for (int c; (c = in.Peek()) >= 0;) {
        if (c == 0) Fail(fileName, line, nulMessage);
        if (c != '"') {
          if (c == '\n') ++line;
          append(field, c);
          in.Skip();
          continue;
        }
        const int after = in.Peek(1);
        if (after == '"') {
          field += '"';
          in.Skip(2);
          continue;
        }
        if (after < 0 || after == separator || after == '\n' || (after == '\r' && (in.Peek(2) < 0 || in.Peek(2) == '\n'))) {
          closed = true;
          in.Skip();
          break;
        }
        field += '"';  // a quote inside the text, as older files wrote them
        in.Skip();
      }
      if (!closed) Fail(fileName, startLine, TranslateText("Data", "aspas abertas sem fechamento."));
      if (in.Peek() == '\r') in.Skip();
    } else {
      for (int c; (c = in.Peek()) >= 0 && c != separator && c != '\n';) {
        if (c == 0) Fail(fileName, line, nulMessage);
        append(field, c);
        in.Skip();
      }
      // A carriage return ends the line with the line feed after it, or at the end of the text.
      const int next = in.Peek();
      if ((next < 0 || next == '\n') && !field.empty() && field.back() == '\r') field.pop_back();
    }
    fields.push_back(field);
    const int next = in.Peek();
    bool endOfLine = false;
    if (next < 0) {
      endOfLine = true;
    } else if (next == '\n') {
      endOfLine = true;
      ++line;
      in.Skip();
    } else {
      in.Skip();  // the separator
    }
    if (endOfLine) {
      for (const std::string& f : fields)
        if (f.capacity() >= sizeof(std::string)) textBytes += f.capacity() + 1;
      if (fields.size() > width) {
        // A wider row: the rows before it are laid out again. The first row's width tells how
        // much room the whole table takes, as far as its line count says.
        const std::size_t wider = fields.size();
        makeRoom(rows * wider, rows == 0 && in.MostLines() <= SIZE_MAX / wider ? in.MostLines() * wider : 0);
        RestrideCells(cells, rows, width, wider);
        width = wider;
      }
      makeRoom(cells.size() + width, 0);
      for (std::string& f : fields) cells.push_back(std::move(f));
      cells.resize(cells.size() + width - fields.size());
      ++rows;
      fields.clear();
      fields.emplace_back();
      if (in.Peek() < 0) break;
    }
  }
  if (rows < 2) {
    makeRoom(cells.size() + width, 0);
    cells.resize(cells.size() + width);
  }
  TextTable grid(std::move(cells), static_cast<int>(width));
  RenumberRows(grid);
  return grid;
}

}  // namespace

const std::string kUtf8Bom = "\xEF\xBB\xBF";

std::string FormatCsv(const TextTable& grid, const CsvFormat& format) {
  std::string out;
  for (int r = 0; r < grid.RowCount(); ++r) {
    for (int c = 1; c < grid.ColCount(); ++c) {
      if (c > 1) out += format.Separator;
      AppendField(out, EncodeCsvCell(grid.Cell(r, c), format, r > 0), format.Separator);
    }
    out += '\n';
  }
  return out;
}

TextTable ParseCsv(std::string_view raw, const std::string& fileName, char separator) {
  ByteSource source(raw);
  return ParseCsvSource(source, fileName, separator);
}

TextTable ReadCsvFile(const std::string& path, std::size_t blockSize, char separator) {
  ByteSource source(path, blockSize);
  try {
    return ParseCsvSource(source, path, separator);
  } catch (const std::bad_alloc&) {
    TooLargeForMemory(path, source.FileSize());
  }
}

std::string ExportCsv(const TextTable& grid, const std::string& path, const CsvFormat& format) {
  std::string target = WithExtension(path, ".csv");
  // The byte-order mark tells spreadsheet programs on Windows that the text is UTF-8.
  WriteWholeFile(target, kUtf8Bom + FormatCsv(grid, format));
  return target;
}

void ImportCsv(TextTable& grid, const std::string& path, const CsvFormat& format) {
  TextTable read = ReadCsvFile(path, std::size_t(1) << 20, format.Separator);
  DecodeCsvTable(read, format);
  grid = std::move(read);
}
