// The cells of an .xls workbook's first worksheet, from the OLE compound file and the BIFF5/BIFF8
// records in it.
#include "xls_records.h"

#include <cstdint>
#include <cstring>
#include <algorithm>
#include <string_view>
#include <map>

#include "datafile.h"
#include "messagetext.h"
#include "sheet_values.h"
#include "utf8.h"

namespace {

std::uint16_t U16(std::string_view s, std::size_t at) {
  if (at + 2 > s.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}
std::uint32_t U32(std::string_view s, std::size_t at) {
  return static_cast<std::uint32_t>(U16(s, at)) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16;
}
double F64(std::string_view s, std::size_t at) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8 && at + i < s.size(); ++i) bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(s[at + i])) << (8 * i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// One stream of an OLE compound file, by name.
class CompoundFile {
 public:
  CompoundFile(const std::string& bytes, const std::string& path) : bytes_(bytes), path_(path) {
    if (bytes_.size() < 512 || bytes_.compare(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0) Fail(TranslateText("Data", "cabeçalho danificado"));
    const unsigned shift = U16(bytes_, 0x1E), miniShift = U16(bytes_, 0x20);
    if (shift < 7 || shift > 16 || miniShift > shift) Fail(TranslateText("Data", "tamanho de setor danificado"));
    sector_ = std::size_t(1) << shift;
    mini_ = std::size_t(1) << miniShift;
    cutoff_ = U32(bytes_, 0x38);
    // The sector allocation table, from the list in the header and its continuation sectors.
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < 109; ++i) {
      const std::uint32_t s = U32(bytes_, 0x4C + 4 * i);
      if (s < kMaxSector) fatSectors.push_back(s);
    }
    std::uint32_t difat = U32(bytes_, 0x44);
    for (std::size_t guard = 0; difat < kMaxSector && guard < SectorCount(); ++guard) {
      const std::size_t base = Offset(difat);
      for (std::size_t i = 0; i + 1 < sector_ / 4; ++i) {
        const std::uint32_t s = U32(bytes_, base + 4 * i);
        if (s < kMaxSector) fatSectors.push_back(s);
      }
      difat = U32(bytes_, base + sector_ - 4);
    }
    // Each sector of the table is a sector of the file: a longer list repeats sectors.
    if (fatSectors.size() > SectorCount()) Fail(TranslateText("Data", "tabela de setores danificada"));
    for (std::uint32_t s : fatSectors) {
      const std::size_t base = Offset(s);
      for (std::size_t i = 0; i < sector_ / 4; ++i) fat_.push_back(U32(bytes_, base + 4 * i));
    }
    directory_ = Chain(U32(bytes_, 0x30), fat_, sector_, std::string_view(bytes_), SIZE_MAX);
    miniFat_.clear();
    const std::string miniFatBytes = Chain(U32(bytes_, 0x3C), fat_, sector_, std::string_view(bytes_), SIZE_MAX);
    for (std::size_t i = 0; i + 4 <= miniFatBytes.size(); i += 4) miniFat_.push_back(U32(miniFatBytes, i));
    if (directory_.size() >= 128)
      miniStream_ = Chain(U32(directory_, 0x74), fat_, sector_, std::string_view(bytes_), U32(directory_, 0x78));
  }

  // The stream of that name, or false when there is none.
  bool Stream(const std::string& name, std::string& out) const {
    for (std::size_t e = 0; e + 128 <= directory_.size(); e += 128) {
      const std::size_t nameBytes = U16(directory_, e + 0x40);
      if (directory_[e + 0x42] != 2 || nameBytes < 2 || nameBytes > 64) continue;
      std::string entry;
      for (std::size_t i = 0; i + 2 < nameBytes; i += 2) entry += directory_[e + i];
      if (entry != name) continue;
      const std::size_t size = U32(directory_, e + 0x78);
      const std::uint32_t start = U32(directory_, e + 0x74);
      out = size < cutoff_ ? Chain(start, miniFat_, mini_, std::string_view(miniStream_), size, true)
                           : Chain(start, fat_, sector_, std::string_view(bytes_), size);
      return true;
    }
    return false;
  }

 private:
  static constexpr std::uint32_t kMaxSector = 0xFFFFFFFA;

  [[noreturn]] void Fail(const std::string& what) const {
    throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é uma planilha .xls válida: %2."), {path_, what}));
  }
  std::size_t SectorCount() const { return bytes_.size() / sector_; }
  std::size_t Offset(std::uint32_t s) const {
    const std::size_t at = (static_cast<std::size_t>(s) + 1) * sector_;
    if (at + sector_ > bytes_.size()) Fail(TranslateText("Data", "setor danificado"));
    return at;
  }

  // The bytes of a chain of sectors through `table`, cut to `size`. A loop or a sector outside the
  // data is a damaged file: a chain has at most as many sectors as its data holds, so what it
  // gives is never more than the file's size, whatever `size` says.
  std::string Chain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::size_t unit,
                    std::string_view data, std::size_t size, bool inMini = false) const {
    std::string out;
    std::size_t steps = 0;
    const std::size_t base = inMini ? 0 : unit;
    for (std::uint32_t s = start; s < kMaxSector && out.size() < size; s = table[s]) {
      const std::size_t at = base + static_cast<std::size_t>(s) * unit;
      if (s >= table.size() || at + unit > data.size() || ++steps > data.size() / unit) Fail(TranslateText("Data", "encadeamento de setores danificado"));
      out.append(data.substr(at, unit));
    }
    if (size != SIZE_MAX) {
      if (out.size() < size) Fail(TranslateText("Data", "fluxo danificado"));
      out.resize(size);
    }
    return out;
  }

  const std::string& bytes_;
  std::string path_;
  std::size_t sector_ = 512, mini_ = 64, cutoff_ = 4096;
  std::vector<std::uint32_t> fat_, miniFat_;
  std::string directory_, miniStream_;
};

// A run of record bodies read as one: a record and the CONTINUE records after it. A BIFF8 string
// cut by a record boundary goes on after a new flags byte, which tells its character width.
class RecordBytes {
 public:
  explicit RecordBytes(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

  bool AtEnd() {
    while (part_ < parts_.size() && at_ >= parts_[part_].size()) ++part_, at_ = 0;
    return part_ >= parts_.size();
  }
  bool Byte(unsigned& out) {
    if (AtEnd()) return false;
    out = static_cast<unsigned char>(parts_[part_][at_++]);
    return true;
  }
  bool U16(unsigned& out) {
    unsigned lo = 0, hi = 0;
    if (!Byte(lo) || !Byte(hi)) return false;
    out = lo | hi << 8;
    return true;
  }
  bool U32(std::uint32_t& out) {
    unsigned lo = 0, hi = 0;
    if (!U16(lo) || !U16(hi)) return false;
    out = static_cast<std::uint32_t>(lo) | static_cast<std::uint32_t>(hi) << 16;
    return true;
  }
  bool Skip(std::uint64_t n) {
    while (n > 0) {
      if (AtEnd()) return false;
      const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(n, parts_[part_].size() - at_));
      at_ += step;
      n -= step;
    }
    return true;
  }

  // A BIFF string: a character count (8 or 16 bits), and in BIFF8 a flags byte (8-bit or UTF-16
  // characters, formatting runs, extended data) before the characters. BIFF5 characters are in
  // the Windows code page, read here as Latin-1. False when the bytes end before the string.
  bool String(std::string& out, bool biff8, bool shortCount) {
    out.clear();
    unsigned count = 0, flags = 0, runs = 0;
    std::uint32_t extra = 0;
    if (!(shortCount ? Byte(count) : U16(count))) return false;
    if (biff8) {
      if (!Byte(flags)) return false;
      if ((flags & 0x08) != 0 && !U16(runs)) return false;
      if ((flags & 0x04) != 0 && !U32(extra)) return false;
    }
    bool wide = (flags & 0x01) != 0;
    for (unsigned i = 0; i < count; ++i) {
      if (biff8 && at_ >= CurrentSize() && part_ + 1 < parts_.size()) {
        ++part_, at_ = 0;  // the string goes on in the next record, after its own flags byte
        unsigned continued = 0;
        if (!Byte(continued)) return false;
        wide = (continued & 0x01) != 0;
      }
      unsigned cp = 0;
      if (wide ? !U16(cp) : !Byte(cp)) return false;
      if (wide && cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && Peek16(cp)) ++i;
      utf8::Encode(cp, out);
    }
    return Skip(4ull * runs) && Skip(extra);
  }

 private:
  std::size_t CurrentSize() const { return part_ < parts_.size() ? parts_[part_].size() : 0; }
  // Joins a low surrogate that follows in the same record to the high one in `cp`.
  bool Peek16(unsigned& cp) {
    if (at_ + 2 > CurrentSize()) return false;
    const unsigned low = static_cast<unsigned char>(parts_[part_][at_]) | static_cast<unsigned char>(parts_[part_][at_ + 1]) << 8;
    if (low < 0xDC00 || low > 0xDFFF) return false;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    at_ += 2;
    return true;
  }

  std::vector<std::string_view> parts_;
  std::size_t part_ = 0, at_ = 0;
};

struct Record {
  std::uint16_t Type = 0;
  std::string_view Data;
};

// The records from `at` on, up to the end of the stream.
class RecordReader {
 public:
  RecordReader(const std::string& stream, std::size_t at) : stream_(stream), at_(at) {}
  bool Next(Record& r) {
    if (at_ >= stream_.size() || stream_.size() - at_ < 4) return false;
    r.Type = U16(stream_, at_);
    const std::size_t length = U16(stream_, at_ + 2);
    if (stream_.size() - at_ - 4 < length) return false;
    r.Data = std::string_view(stream_).substr(at_ + 4, length);
    at_ += 4 + length;
    return true;
  }
  // The CONTINUE records that follow, without taking anything else.
  std::vector<std::string_view> Continuations() {
    std::vector<std::string_view> parts;
    for (Record r; at_ + 4 <= stream_.size() && U16(stream_, at_) == kContinue && Next(r);) parts.push_back(r.Data);
    return parts;
  }
  static constexpr std::uint16_t kContinue = 0x003C;

 private:
  const std::string& stream_;
  std::size_t at_;
};

// An RK number: a 30-bit integer or the top 30 bits of a double, possibly divided by 100.
double RkValue(std::uint32_t rk) {
  double value;
  if ((rk & 0x02) != 0) {
    value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
  } else {
    const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFCu) << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 0x01) != 0 ? value / 100 : value;
}

// The string at `at` of one record; false when the record ends before it does.
bool RecordString(std::string_view data, std::size_t at, bool biff8, bool shortCount, std::string& text) {
  text.clear();
  return at <= data.size() && RecordBytes({data.substr(at)}).String(text, biff8, shortCount);
}

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kXf = 0x00E0, kFormat = 0x041E,
                        kFormatBiff5 = 0x001E, kDateMode = 0x0022, kSst = 0x00FC, kFormula = 0x0006,
                        kString = 0x0207, kBoolErr = 0x0205, kNumber = 0x0203, kRk = 0x027E, kMulRk = 0x00BD,
                        kLabel = 0x0204, kLabelSst = 0x00FD, kRString = 0x00D6;

// The most columns a BIFF worksheet has.
constexpr unsigned kXlsColumns = 256;

}  // namespace

std::vector<XlsCell> ReadXlsCells(const std::string& bytes, const std::string& path) {
  auto fail = [&path](const std::string& what) {
    throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é uma planilha .xls válida: %2."), {path, what}));
  };
  CompoundFile file(bytes, path);
  std::string stream;
  if (!file.Stream("Workbook", stream) && !file.Stream("Book", stream)) fail(TranslateText("Data", "não há pasta de trabalho"));

  // Workbook globals: the version, the shared texts, the number formats, the cell formats, the
  // date system and where the first worksheet starts.
  RecordReader globals(stream, 0);
  Record r;
  if (!globals.Next(r) || r.Type != kBof) fail(TranslateText("Data", "falta o início da pasta"));
  const bool biff8 = U16(r.Data, 0) == 0x0600;
  std::map<int, std::string> formatCodes;
  std::vector<int> cellFormats;
  std::vector<std::string> shared;
  bool date1904 = false;
  std::size_t sheetAt = 0;
  bool haveSheet = false;
  while (globals.Next(r) && r.Type != kEof) {
    if (r.Type == kFormat || r.Type == kFormatBiff5) {
      std::string code;
      if (!RecordString(r.Data, 2, biff8, !biff8, code)) fail(TranslateText("Data", "formato de número danificado"));
      formatCodes[U16(r.Data, 0)] = code;
    } else if (r.Type == kXf) {
      cellFormats.push_back(U16(r.Data, 2));
    } else if (r.Type == kDateMode) {
      date1904 = U16(r.Data, 0) == 1;
    } else if (r.Type == kSst && biff8) {
      // The declared count only ends the list early: each text takes at least three bytes.
      std::vector<std::string_view> parts{r.Data.size() >= 8 ? r.Data.substr(8) : std::string_view()};
      for (std::string_view more : globals.Continuations()) parts.push_back(more);
      RecordBytes texts(std::move(parts));
      const std::uint32_t count = U32(r.Data, 4);
      std::string text;
      while (shared.size() < count && !texts.AtEnd()) {
        if (!texts.String(text, true, false)) fail(TranslateText("Data", "textos compartilhados danificados"));
        shared.push_back(text);
      }
    } else if (r.Type == kBoundSheet && !haveSheet && r.Data.size() >= 6 && static_cast<unsigned char>(r.Data[5]) == 0) {
      sheetAt = U32(r.Data, 0);
      haveSheet = true;
    }
  }
  std::vector<XlsCell> cells;
  if (!haveSheet) return cells;

  auto numberKind = [&](unsigned xf) {
    if (xf >= cellFormats.size()) return SheetNumberKind::Number;
    const int id = cellFormats[xf];
    auto code = formatCodes.find(id);
    return NumberFormatKind(id, code == formatCodes.end() ? std::string() : code->second);
  };
  auto put = [&](unsigned row, unsigned col, std::string text) {
    if (col >= kXlsColumns)
      fail(FillText(TranslateText("Data", "célula da linha %1 fora das %2 colunas de uma folha"), {std::to_string(row + 1), std::to_string(kXlsColumns)}));
    cells.push_back({row, col, std::move(text)});
  };
  auto damagedText = [&](unsigned row) {
    fail(FillText(TranslateText("Data", "texto danificado na linha %1"), {std::to_string(row + 1)}));
  };
  auto number = [&](double value, unsigned xf) { return SheetNumberText(value, numberKind(xf), date1904); };

  RecordReader sheet(stream, sheetAt);
  if (!sheet.Next(r) || r.Type != kBof) fail(TranslateText("Data", "a primeira folha não começa onde deveria"));
  bool pendingString = false;
  while (sheet.Next(r) && r.Type != kEof) {
    const std::string_view d = r.Data;
    const unsigned row = U16(d, 0), col = U16(d, 2), xf = U16(d, 4);
    if (r.Type == kFormula && d.size() >= 14) {
      pendingString = false;
      std::string text;
      const bool special = static_cast<unsigned char>(d[12]) == 0xFF && static_cast<unsigned char>(d[13]) == 0xFF;
      if (!special) {
        text = number(F64(d, 6), xf);
      } else {
        switch (static_cast<unsigned char>(d[6])) {
          case 0: pendingString = true; break;  // the text follows in a STRING record
          case 1: text = SheetBooleanText(d[8] != 0); break;
          case 2: text = SheetErrorText(static_cast<unsigned char>(d[8])); break;
          default: break;  // an empty text
        }
      }
      put(row, col, std::move(text));
    } else if (r.Type == kString && pendingString) {
      if (!RecordString(d, 0, biff8, false, cells.back().Text)) damagedText(cells.back().Row);
      pendingString = false;
    } else if (r.Type == kBoolErr && d.size() >= 8) {
      const bool error = d[7] != 0;
      const int value = static_cast<unsigned char>(d[6]);
      put(row, col, error ? SheetErrorText(value) : SheetBooleanText(value != 0));
    } else if (r.Type == kNumber && d.size() >= 14) {
      put(row, col, number(F64(d, 6), xf));
    } else if (r.Type == kRk && d.size() >= 10) {
      put(row, col, number(RkValue(U32(d, 6)), xf));
    } else if (r.Type == kMulRk && d.size() >= 6) {
      // Row, first column, then six bytes (format and RK number) per cell, then the last column.
      for (std::size_t at = 4, c = col; at + 6 + 2 <= d.size(); at += 6, ++c)
        put(row, static_cast<unsigned>(c), number(RkValue(U32(d, at + 2)), U16(d, at)));
    } else if ((r.Type == kLabel || r.Type == kRString) && d.size() >= 8) {
      std::string text;
      if (!RecordString(d, 6, biff8, false, text)) damagedText(row);
      put(row, col, std::move(text));
    } else if (r.Type == kLabelSst && d.size() >= 10) {
      const std::uint32_t index = U32(d, 6);
      if (index >= shared.size())
        fail(FillText(TranslateText("Data", "texto compartilhado %1 inexistente na linha %2"), {std::to_string(index), std::to_string(row + 1)}));
      put(row, col, shared[index]);
    }
  }
  return cells;
}
