// The cells of an .xls workbook's first worksheet that freexl leaves out: formula cells with their
// cached results, and booleans. Reads the compound file and the BIFF5/BIFF8 records directly.
#include "xls_records.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "datafile.h"
#include "messagetext.h"
#include "sheet_values.h"
#include "utf8.h"

namespace {

std::uint16_t U16(const std::string& s, std::size_t at) {
  if (at + 2 > s.size()) return 0;
  return static_cast<std::uint16_t>(static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8);
}
std::uint32_t U32(const std::string& s, std::size_t at) {
  return static_cast<std::uint32_t>(U16(s, at)) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16;
}

// One stream of an OLE compound file, by name.
class CompoundFile {
 public:
  CompoundFile(std::string bytes, const std::string& path) : bytes_(std::move(bytes)), path_(path) {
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
  // data is a damaged file.
  std::string Chain(std::uint32_t start, const std::vector<std::uint32_t>& table, std::size_t unit,
                    std::string_view data, std::size_t size, bool inMini = false) const {
    std::string out;
    std::size_t steps = 0;
    const std::size_t base = inMini ? 0 : unit;
    for (std::uint32_t s = start; s < kMaxSector && out.size() < size; s = table[s]) {
      const std::size_t at = base + static_cast<std::size_t>(s) * unit;
      if (s >= table.size() || at + unit > data.size() || ++steps > table.size()) Fail(TranslateText("Data", "encadeamento de setores danificado"));
      out.append(data.substr(at, unit));
    }
    if (size != SIZE_MAX) {
      if (out.size() < size) Fail(TranslateText("Data", "fluxo danificado"));
      out.resize(size);
    }
    return out;
  }

  std::string bytes_;
  std::string path_;
  std::size_t sector_ = 512, mini_ = 64, cutoff_ = 4096;
  std::vector<std::uint32_t> fat_, miniFat_;
  std::string directory_, miniStream_;
};

// A BIFF string at `at`: BIFF8 has a 16-bit count (or 8-bit for short forms) and a flags byte
// telling 8-bit from UTF-16 characters; BIFF5 has 8-bit characters in the Windows code page,
// read here as Latin-1.
std::string BiffString(const std::string& data, std::size_t at, bool biff8, bool shortCount) {
  std::size_t count = shortCount ? static_cast<unsigned char>(data.size() > at ? data[at] : 0) : U16(data, at);
  at += shortCount ? 1 : 2;
  bool wide = false;
  if (biff8) {
    wide = at < data.size() && (data[at] & 1) != 0;
    ++at;
  }
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned cp;
    if (wide) {
      if (at + 2 > data.size()) break;
      cp = U16(data, at);
      at += 2;
      if (cp >= 0xD800 && cp <= 0xDBFF && at + 2 <= data.size()) {
        const unsigned low = U16(data, at);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          at += 2;
          ++i;
        }
      }
    } else {
      if (at >= data.size()) break;
      cp = static_cast<unsigned char>(data[at++]);
    }
    utf8::Encode(cp, out);
  }
  return out;
}

struct Record {
  std::uint16_t Type = 0;
  std::string Data;
};

// The records from `at` on, up to the end of the stream.
class RecordReader {
 public:
  RecordReader(const std::string& stream, std::size_t at) : stream_(stream), at_(at) {}
  bool Next(Record& r) {
    if (at_ + 4 > stream_.size()) return false;
    r.Type = U16(stream_, at_);
    const std::size_t length = U16(stream_, at_ + 2);
    if (at_ + 4 + length > stream_.size()) return false;
    r.Data.assign(stream_, at_ + 4, length);
    at_ += 4 + length;
    return true;
  }

 private:
  const std::string& stream_;
  std::size_t at_;
};

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kBoundSheet = 0x0085, kXf = 0x00E0, kFormat = 0x041E,
                        kFormatBiff5 = 0x001E, kDateMode = 0x0022, kFormula = 0x0006, kString = 0x0207,
                        kBoolErr = 0x0205;

}  // namespace

std::vector<XlsExtraCell> ReadXlsExtraCells(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataFileError(FillText(TranslateText("Data", "Não foi possível abrir o arquivo '%1'."), {path}));
  CompoundFile file(std::string(std::istreambuf_iterator<char>(in), {}), path);
  std::string stream;
  if (!file.Stream("Workbook", stream) && !file.Stream("Book", stream))
    throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é uma planilha .xls válida: não há pasta de trabalho."), {path}));

  // Workbook globals: the version, the number formats, the cell formats, the date system and
  // where the first worksheet starts.
  RecordReader globals(stream, 0);
  Record r;
  if (!globals.Next(r) || r.Type != kBof)
    throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é uma planilha .xls válida: falta o início da pasta."), {path}));
  const bool biff8 = U16(r.Data, 0) == 0x0600;
  std::map<int, std::string> formatCodes;
  std::vector<int> cellFormats;
  bool date1904 = false;
  std::size_t sheetAt = 0;
  bool haveSheet = false;
  while (globals.Next(r) && r.Type != kEof) {
    if (r.Type == kFormat || r.Type == kFormatBiff5)
      formatCodes[U16(r.Data, 0)] = BiffString(r.Data, 2, biff8, !biff8);
    else if (r.Type == kXf)
      cellFormats.push_back(U16(r.Data, 2));
    else if (r.Type == kDateMode)
      date1904 = U16(r.Data, 0) == 1;
    else if (r.Type == kBoundSheet && !haveSheet && r.Data.size() >= 6 && static_cast<unsigned char>(r.Data[5]) == 0) {
      sheetAt = U32(r.Data, 0);
      haveSheet = true;
    }
  }
  std::vector<XlsExtraCell> cells;
  if (!haveSheet) return cells;

  auto numberKind = [&](int xf) {
    if (xf < 0 || static_cast<std::size_t>(xf) >= cellFormats.size()) return SheetNumberKind::Number;
    const int id = cellFormats[static_cast<std::size_t>(xf)];
    auto code = formatCodes.find(id);
    return NumberFormatKind(id, code == formatCodes.end() ? std::string() : code->second);
  };

  RecordReader sheet(stream, sheetAt);
  if (!sheet.Next(r) || r.Type != kBof)
    throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é uma planilha .xls válida: a primeira folha não começa onde deveria."), {path}));
  bool pendingString = false;
  while (sheet.Next(r) && r.Type != kEof) {
    if (r.Type == kFormula && r.Data.size() >= 14) {
      XlsExtraCell cell{U16(r.Data, 0), U16(r.Data, 2), true, std::string()};
      pendingString = false;
      const bool special = static_cast<unsigned char>(r.Data[12]) == 0xFF && static_cast<unsigned char>(r.Data[13]) == 0xFF;
      if (!special) {
        double value;
        std::memcpy(&value, r.Data.data() + 6, sizeof value);
        cell.Text = SheetNumberText(value, numberKind(U16(r.Data, 4)), date1904);
      } else {
        switch (static_cast<unsigned char>(r.Data[6])) {
          case 0: pendingString = true; break;  // the text follows in a STRING record
          case 1: cell.Text = SheetBooleanText(r.Data[8] != 0); break;
          case 2: cell.Text = SheetErrorText(static_cast<unsigned char>(r.Data[8])); break;
          default: break;  // an empty text
        }
      }
      cells.push_back(std::move(cell));
    } else if (r.Type == kString && pendingString && !cells.empty()) {
      cells.back().Text = BiffString(r.Data, 0, biff8, false);
      pendingString = false;
    } else if (r.Type == kBoolErr && r.Data.size() >= 8) {
      const bool error = r.Data[7] != 0;
      const int value = static_cast<unsigned char>(r.Data[6]);
      cells.push_back({U16(r.Data, 0), U16(r.Data, 2), false, error ? SheetErrorText(value) : SheetBooleanText(value != 0)});
    }
  }
  return cells;
}
