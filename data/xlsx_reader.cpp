// Reading the first worksheet of an .xlsx workbook: a zip of XML parts read with libzip and
// Qt's stream reader.
#include <zip.h>

#include <QString>
#include <QXmlStreamReader>
#include <charconv>
#include <map>
#include <memory>

#include "messagetext.h"
#include "datafile.h"
#include "sheet_values.h"
#include "spreadsheet.h"

namespace {

// Limits of a worksheet; references beyond them mark a damaged file.
constexpr long kMaxSheetRows = 1048576;
// Together with kMaxSheetRows this bounds both the row attribute and ParseReference. The last
// column's letters, XFD, trace to 24*676 + 6*26 + 4 = 16384.
constexpr long kMaxSheetCols = 16384;

// zip_discard closes the archive without writing anything back, which suits an archive opened with
// ZIP_RDONLY.
struct ZipCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Owns the open archive for the whole read. Every error raised through it goes through Fail, so
// each message names the file path given to the constructor.
class XlsxPackage {
 public:
  // When zip_open fails, the libzip error code becomes text and Fail throws. A constructed package
  // therefore always holds an open archive.
  explicit XlsxPackage(const std::string& path) : FPath(path) {
    int code = 0;
    FZip.reset(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (!FZip) {
      zip_error_t error;
      zip_error_init_with_code(&error, code);
      std::string reason = zip_error_strerror(&error);
      zip_error_fini(&error);
      Fail(FillText(TranslateText("Data", "o arquivo zip não pode ser lido (%1)"), {reason}));
    }
  }

  // The lookup ignores case, as Read does. A name Has accepts is therefore found by Read too, even
  // when the stored name differs in case, such as "XL/Workbook.xml".
  bool Has(const std::string& name) const {
    return zip_name_locate(FZip.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
  }

  // Reads the whole entry into memory in 16 KiB chunks. It throws when the entry is absent or the
  // stream reports an error.
  QByteArray Read(const std::string& name) const {
    zip_file_t* file = zip_fopen(FZip.get(), name.c_str(), ZIP_FL_NOCASE);
    if (!file) Fail(FillText(TranslateText("Data", "falta a parte %1"), {name}));
    QByteArray data;
    char buf[16384];
    zip_int64_t got;
    // A part's declared size is not trusted: what it unpacks to is counted as it comes.
    const std::size_t limit = ReadMemoryLimit();
    while ((got = zip_fread(file, buf, sizeof buf)) > 0) {
      // The check comes before the append, so the buffer never passes the limit. The file is
      // closed here because the throw skips the close below.
      if (static_cast<std::size_t>(data.size()) + static_cast<std::size_t>(got) > limit) {
        zip_fclose(file);
        ThrowTooLargeForMemory(FPath);
      }
      data.append(buf, static_cast<qsizetype>(got));
    }
    zip_fclose(file);
    // A negative count from zip_fread means a read error. Whatever was gathered so far is dropped
    // with the throw.
    if (got < 0) Fail(FillText(TranslateText("Data", "a parte %1 não pode ser lida"), {name}));
    return data;
  }

  // Always throws. Callers rely on this to use a lookup result on the next line without a second
  // check.
  [[noreturn]] void Fail(const std::string& what) const {
    throw DataFileError(FillText(TranslateText("Data", "O arquivo '%1' não é uma planilha .xlsx válida: %2."), {FPath, what}));
  }

  // Reports the line where the stream reader stopped, along with its own error text.
  [[noreturn]] void FailXml(const std::string& part, const QXmlStreamReader& xml) const {
    Fail(FillText(TranslateText("Data", "erro de XML em %1, linha %2 (%3)"),
                  {part, std::to_string(xml.lineNumber()), xml.errorString().toStdString()}));
  }

 private:
  std::string FPath;
  ZipPtr FZip;
};

// Compares only the local name the reader gives, so a prefixed element such as x:c matches "c".
bool Is(const QXmlStreamReader& xml, const char* name) {
  return xml.name() == QLatin1StringView(name);
}

// Texts in the file keep characters XML cannot hold as _xHHHH_; turn them back.
QString DecodeEscapes(const QString& text) {
  // Most texts hold no escape, and those are returned without copying character by character.
  if (!text.contains(QLatin1StringView("_x"))) return text;
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // An escape needs seven characters: "_x", four hex digits and "_". The test i + 6 < size keeps
    // text[i + 6] in range. For "_x000D_" the four digits give 0x000D, one character is appended,
    // and i moves onto the closing underscore.
    if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
      bool ok = false;
      // Four hex digits fit in char16_t. When they do not read as hex, the underscore is copied as
      // it is and the scan goes on with the next character.
      uint code = text.mid(i + 2, 4).toUInt(&ok, 16);
      if (ok) {
        out += QChar(static_cast<char16_t>(code));
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

// Reads the runs of a rich text element (<si> or <is>) up to its end tag; phonetic hints
// (<rPh>) are not part of the text.
std::string ReadRichText(QXmlStreamReader& xml) {
  // Called just after the start tag of si or is. Depth counts the open elements other than t and
  // rPh, which are consumed whole, so the loop ends at the matching end tag. For
  // <si><r><rPr/><t>a</t></r><t>b</t></si> the result is "ab".
  QString text;
  int depth = 1;
  while (depth > 0 && !xml.atEnd()) {
    auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      if (Is(xml, "t")) {
        text += xml.readElementText();
      } else if (Is(xml, "rPh")) {
        xml.skipCurrentElement();
      } else {
        ++depth;
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --depth;
    }
  }
  // Escapes are decoded once, over the joined runs.
  return DecodeEscapes(text).toStdString();
}

// A1-style reference into zero-based row and column; false when it is not one.
bool ParseReference(QStringView ref, long& row, long& col) {
  // Takes ASCII letters, then the row number, and returns both zero-based. "B3" gives row 2, col
  // 1. "AA10" gives col 1*26 + 1 = 27, hence 26, and row 9.
  qsizetype i = 0;
  col = 0;
  while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
    col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
    // Checking within the letter loop keeps a long run of letters from overflowing col.
    if (col > kMaxSheetCols) return false;
    ++i;
  }
  // A reference needs at least one letter and something after the letters. Both "12" and "AB" are
  // refused.
  if (i == 0 || i == ref.size()) return false;
  bool ok = false;
  // toLong must read the whole rest as a number, so "A1B" is refused.
  row = ref.mid(i).toLong(&ok);
  if (!ok || row < 1 || row > kMaxSheetRows) return false;
  --row;
  --col;
  return true;
}

// The whole text must parse as a double; otherwise the cell's raw text is kept unchanged.
// from_chars takes no leading '+' or spaces, so " 1" stays " 1".
std::string NumberText(const std::string& raw, SheetNumberKind kind, bool date1904) {
  double value = 0;
  auto [end, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), value);
  if (ec != std::errc() || end != raw.data() + raw.size()) return raw;
  return SheetNumberText(value, kind, date1904);
}

// Id -> target of the workbook's relationships, and the shared strings part if named there.
struct WorkbookRels {
  std::map<std::string, std::string> Targets;
  std::string SharedStrings;
  std::string Styles;
};

// A target starting with '/' is taken from the package root without the slash. Any other target is
// resolved under xl/, so "worksheets/sheet1.xml" and "./worksheets/sheet1.xml" both give
// "xl/worksheets/sheet1.xml".
std::string PartPath(const std::string& target) {
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::string t = target;
  if (t.rfind("./", 0) == 0) t = t.substr(2);
  return "xl/" + t;
}

// Without the relationships part, every field stays empty, and FirstSheetPart then fails to find
// the sheet's id.
WorkbookRels ReadRels(const XlsxPackage& pkg) {
  WorkbookRels rels;
  const std::string part = "xl/_rels/workbook.xml.rels";
  if (!pkg.Has(part)) return rels;
  QXmlStreamReader xml(pkg.Read(part));
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && Is(xml, "Relationship")) {
      auto attrs = xml.attributes();
      std::string target = PartPath(attrs.value(QLatin1StringView("Target")).toString().toStdString());
      // When an id occurs twice, the later target wins.
      rels.Targets[attrs.value(QLatin1StringView("Id")).toString().toStdString()] = target;
      // Only the end of the Type URI is compared, so any URI ending in /sharedStrings or /styles
      // is taken.
      if (attrs.value(QLatin1StringView("Type")).endsWith(QLatin1StringView("/sharedStrings")))
        rels.SharedStrings = target;
      if (attrs.value(QLatin1StringView("Type")).endsWith(QLatin1StringView("/styles"))) rels.Styles = target;
    }
  }
  if (xml.hasError()) pkg.FailXml(part, xml);
  return rels;
}

// The number kind of each cell format (the cells' s attribute), from xl/styles.xml.
std::vector<SheetNumberKind> ReadCellFormatKinds(const XlsxPackage& pkg, const WorkbookRels& rels) {
  // The result's index is the xf's position within cellXfs, which is the s attribute of a cell.
  // Custom codes are taken from numFmt elements read before the xf that uses them. An xf outside
  // cellXfs, such as one in cellStyleXfs, adds nothing.
  std::vector<SheetNumberKind> kinds;
  std::string part = rels.Styles.empty() ? "xl/styles.xml" : rels.Styles;
  if (!pkg.Has(part)) return kinds;
  std::map<int, std::string> codes;
  QXmlStreamReader xml(pkg.Read(part));
  bool inCellXfs = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::EndElement && Is(xml, "cellXfs")) inCellXfs = false;
    if (token != QXmlStreamReader::StartElement) continue;
    const auto attrs = xml.attributes();
    if (Is(xml, "numFmt")) {
      // A missing or unreadable numFmtId counts as 0, and the same id appearing twice keeps the
      // later code.
      codes[attrs.value(QLatin1StringView("numFmtId")).toInt()] =
          attrs.value(QLatin1StringView("formatCode")).toString().toStdString();
    } else if (Is(xml, "cellXfs")) {
      inCellXfs = true;
    } else if (inCellXfs && Is(xml, "xf")) {
      // An id with no custom code passes an empty code, leaving NumberFormatKind to judge the id
      // alone.
      const int id = attrs.value(QLatin1StringView("numFmtId")).toInt();
      auto code = codes.find(id);
      kinds.push_back(NumberFormatKind(id, code == codes.end() ? std::string() : code->second));
    }
  }
  if (xml.hasError()) pkg.FailXml(part, xml);
  return kinds;
}

// An ISO date or date and time of a t="d" cell in the grid's form.
std::string IsoDateText(const std::string& value) {
  // A value without 'T' is returned unchanged. Only the eight characters after 'T' are kept, so
  // "…T12:30:00.5Z" gives "12:30:00". A midnight time leaves the date alone. An empty date, or one
  // matching the base-day prefix, leaves the time alone.
  const std::size_t t = value.find('T');
  if (t == std::string::npos) return value;
  std::string time = value.substr(t + 1, 8);
  if (time == "00:00:00" || time.empty()) return value.substr(0, t);
  if (t == 0 || value.rfind("1899-12-3", 0) == 0) return time;
  return value.substr(0, t) + " " + time;
}

// Reads only up to the first sheet element, because the loop stops once id is set. date1904 is
// therefore read only when workbookPr comes before the sheets. Any attribute whose local name is
// id is accepted, whatever its prefix.
std::string FirstSheetPart(const XlsxPackage& pkg, const WorkbookRels& rels, bool& date1904) {
  const std::string part = "xl/workbook.xml";
  if (!pkg.Has(part)) pkg.Fail(FillText(TranslateText("Data", "falta a parte %1"), {part}));
  QXmlStreamReader xml(pkg.Read(part));
  std::string id;
  while (!xml.atEnd() && id.empty()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement && Is(xml, "workbookPr")) {
      const auto flag = xml.attributes().value(QLatin1StringView("date1904"));
      date1904 = flag == QLatin1StringView("1") || flag == QLatin1StringView("true");
    }
    if (token == QXmlStreamReader::StartElement && Is(xml, "sheet")) {
      for (const auto& a : xml.attributes())
        if (a.name() == QLatin1StringView("id")) id = a.value().toString().toStdString();
      // A sheet element with no id attribute is a damaged workbook; the reader does not go on to a
      // later sheet.
      if (id.empty()) pkg.Fail(TranslateText("Data", "a primeira folha não tem referência"));
    }
  }
  if (xml.hasError()) pkg.FailXml(part, xml);
  // The end of the part was reached without any sheet element.
  if (id.empty()) pkg.Fail(TranslateText("Data", "a pasta de trabalho não tem folhas"));
  auto it = rels.Targets.find(id);
  if (it == rels.Targets.end()) pkg.Fail(FillText(TranslateText("Data", "a primeira folha (%1) não foi encontrada"), {id}));
  return it->second;
}

// Position in the vector is the index that t="s" cells refer to. One entry is added per si,
// including empty ones, so the indexes stay aligned.
std::vector<std::string> ReadSharedStrings(const XlsxPackage& pkg, const WorkbookRels& rels) {
  std::vector<std::string> strings;
  std::string part = rels.SharedStrings.empty() ? "xl/sharedStrings.xml" : rels.SharedStrings;
  if (!pkg.Has(part)) return strings;
  QXmlStreamReader xml(pkg.Read(part));
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && Is(xml, "si"))
      strings.push_back(ReadRichText(xml));
  }
  if (xml.hasError()) pkg.FailXml(part, xml);
  return strings;
}

}  // namespace

// The relationships come first because the sheet lookup, the shared strings and the styles all use
// them. Every side part is read in full before the sheet is streamed.
std::vector<std::vector<std::string>> ReadXlsxFirstSheet(const std::string& path) {
  XlsxPackage pkg(path);
  WorkbookRels rels = ReadRels(pkg);
  bool date1904 = false;
  std::string part = FirstSheetPart(pkg, rels, date1904);
  std::vector<std::string> shared = ReadSharedStrings(pkg, rels);
  const std::vector<SheetNumberKind> formatKinds = ReadCellFormatKinds(pkg, rels);

  SheetRows cells(path);
  QXmlStreamReader xml(pkg.Read(part));
  // Both start at -1, so a first row without r becomes row 0 and a first cell without r becomes
  // column 0.
  long row = -1, col = -1;
  bool inData = false;
  while (!xml.atEnd()) {
    auto token = xml.readNext();
    // Only row and c elements inside sheetData count. Elements of the same names elsewhere in the
    // part are ignored.
    if (token == QXmlStreamReader::EndElement && Is(xml, "sheetData")) inData = false;
    if (token != QXmlStreamReader::StartElement) continue;
    if (Is(xml, "sheetData")) {
      inData = true;
    } else if (inData && Is(xml, "row")) {
      auto r = xml.attributes().value(QLatin1StringView("r"));
      if (r.isEmpty()) {
        // A row without r follows the previous one.
        ++row;
      } else {
        bool ok = false;
        long number = r.toLong(&ok);
        if (!ok || number < 1 || number > kMaxSheetRows)
          pkg.Fail(FillText(TranslateText("Data", "linha %1 inválida em %2"), {r.toString().toStdString(), part}));
        row = number - 1;
      }
      // Each row restarts the columns, so a cell without r is placed one column right of the
      // previous cell in its row.
      col = -1;
    } else if (inData && Is(xml, "c")) {
      // A cell met before any row element goes to the first row.
      if (row < 0) row = 0;
      auto attrs = xml.attributes();
      auto ref = attrs.value(QLatin1StringView("r"));
      if (ref.isEmpty()) {
        ++col;
      } else if (!ParseReference(ref, row, col)) {
        pkg.Fail(FillText(TranslateText("Data", "referência de célula '%1' inválida em %2"), {ref.toString().toStdString(), part}));
      }
      // Reached through the ++col path, since ParseReference already keeps col below the limit.
      if (col >= kMaxSheetCols) pkg.Fail(FillText(TranslateText("Data", "coluna fora da planilha em %1"), {part}));
      std::string type = attrs.value(QLatin1StringView("t")).toString().toStdString();
      // A missing or unreadable s attribute reads as 0. An index outside the format list falls
      // back to a plain number.
      const qsizetype style = attrs.value(QLatin1StringView("s")).toLongLong();
      const SheetNumberKind kind = style >= 0 && style < static_cast<qsizetype>(formatKinds.size())
                                       ? formatKinds[static_cast<std::size_t>(style)]
                                       : SheetNumberKind::Number;
      std::string value;
      bool hasValue = false;
      // Consumes the cell up to its end tag and skips other children, such as a formula. When
      // several values appear, the last one wins.
      while (!xml.atEnd()) {
        auto t = xml.readNext();
        if (t == QXmlStreamReader::EndElement && Is(xml, "c")) break;
        if (t != QXmlStreamReader::StartElement) continue;
        if (Is(xml, "v")) {
          value = xml.readElementText().toStdString();
          hasValue = true;
        } else if (Is(xml, "is")) {
          value = ReadRichText(xml);
          hasValue = true;
        } else {
          xml.skipCurrentElement();
        }
      }
      // A cell with no value, such as a styled blank, adds nothing to the rows.
      if (!hasValue) continue;
      std::string text;
      if (type == "s") {
        long index = -1;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
        // The index must point into the shared list; a shared text that does not exist makes the
        // file invalid.
        if (ec != std::errc() || index < 0 || static_cast<std::size_t>(index) >= shared.size())
          pkg.Fail(FillText(TranslateText("Data", "texto compartilhado %1 inexistente em %2"), {value, part}));
        text = shared[static_cast<std::size_t>(index)];
      } else if (type == "inlineStr") {
        text = value;
      } else if (type == "str" || type == "e") {
        // Formula text results and error values can carry _xHHHH_ escapes. Inline texts were
        // already decoded by ReadRichText.
        text = DecodeEscapes(QString::fromStdString(value)).toStdString();
      } else if (type == "d") {
        text = IsoDateText(value);
      } else if (type == "b") {
        text = SheetBooleanText(value == "1" || value == "true");
      } else {
        // Covers t="n" and cells without t, using the kind of the cell's format and the workbook's
        // date system.
        text = NumberText(value, kind, date1904);
      }
      cells.Put(static_cast<std::size_t>(row), static_cast<std::size_t>(col), std::move(text));
    }
  }
  if (xml.hasError()) pkg.FailXml(part, xml);
  return cells.Take();
}
