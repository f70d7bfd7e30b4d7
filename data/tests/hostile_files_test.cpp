// Damaged, oversized and endless files given to the readers: each is refused with a message
// naming it, or read for the cells it really holds, without taking memory from what it declares.
#include <gtest/gtest.h>

#include <fstream>

#include "csv.h"
#include "datafile.h"
#include "spreadsheet.h"
#include "table_builder.h"

using Rowset = std::vector<std::vector<std::string>>;

namespace {

#define HOSTILE_DIR DATA_FIXTURES_DIR "/hostile/"

// Sets the memory reading may take for one test.
class MemoryLimit {
 public:
  explicit MemoryLimit(std::size_t bytes) { SetReadMemoryLimit(bytes); }
  ~MemoryLimit() { SetReadMemoryLimit(0); }
};

template <typename Read>
std::string ErrorOf(Read read) {
  try {
    read();
  } catch (const DataFileError& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

TEST(HostileXls, CellsAreReadWhateverTheDeclaredDimensions) {
  // A DIMENSIONS record declaring 989,855,748 rows over NUMBER, RK and MULRK cells.
  EXPECT_EQ(ReadFirstSheet(HOSTILE_DIR "many_rows.xls"),
            (Rowset{{"Tempo", "Log N"}, {"0", "5.2"}, {"1.5"}, {"3", "-7"}}));
}

TEST(HostileXls, TextsOfBiff8AndBiff5Workbooks) {
  // A BIFF8 shared text cut by a CONTINUE record goes on in UTF-16; a BIFF5 "Book" stream has
  // 8-bit texts without a flags byte.
  for (const char* file : {"sst_continue.xls", "biff5.xls"})
    EXPECT_EQ(ReadFirstSheet(std::string(HOSTILE_DIR) + file), (Rowset{{"Temperatura ºC"}, {"25"}})) << file;
}

TEST(HostileXls, DamagedFilesAreRefusedNamingFileAndPlace) {
  const struct {
    const char* file;
    const char* what;
  } cases[] = {
      {"bad_label.xls", "texto danificado na linha 1."},
      {"bad_sst.xls", "texto compartilhado 3 inexistente na linha 2."},
      {"sector_loop.xls", "encadeamento de setores danificado."},
      {"wide_column.xls", "célula da linha 2 fora das 256 colunas de uma folha."},
  };
  for (const auto& c : cases) {
    const std::string path = std::string(HOSTILE_DIR) + c.file;
    EXPECT_EQ(ErrorOf([&] { ReadFirstSheet(path); }),
              "O arquivo '" + path + "' não é uma planilha .xls válida: " + c.what)
        << c.file;
  }
}

TEST(HostileXls, AFarCellIsRefusedWhenItsEmptyRowsPassTheMemoryLimit) {
  const std::string path = HOSTILE_DIR "far_cell.xls";
  {
    MemoryLimit limit(std::size_t(1) << 20);
    EXPECT_EQ(ErrorOf([&] { ReadFirstSheet(path); }),
              "O arquivo '" + path + "' é grande demais para a memória disponível (limite de 1 MB).");
  }
  const Rowset rows = ReadFirstSheet(path);
  ASSERT_EQ(rows.size(), 65536u);
  EXPECT_EQ(rows[0], std::vector<std::string>{"Tempo"});
  EXPECT_EQ(rows[65535].size(), 256u);
  EXPECT_EQ(rows[65535][255], "1");
}

TEST(HostileFiles, ADeviceIsReadOnlyUpToItsLimit) {
  // /dev/zero never ends: a CSV stops at its first line's limit, other reads at the limit of a
  // file that is not a regular one.
  EXPECT_EQ(ErrorOf([] { ReadCsvFile("/dev/zero"); }),
            "A linha 1 do arquivo '/dev/zero' passa de 16 MB; a leitura foi interrompida.");
  EXPECT_EQ(ErrorOf([] { ReadWholeFile("/dev/zero"); }),
            "O arquivo '/dev/zero' não é um arquivo comum e passa de 64 MB; a leitura foi interrompida.");
  EXPECT_EQ(ErrorOf([] { ReadFirstSheet("/dev/zero"); }),
            "O arquivo '/dev/zero' não é uma planilha .xls ou .xlsx válida.");
}

TEST(HostileFiles, ALineLongerThanTheLimitIsRefusedNamingIt) {
  TempDir dir;
  const std::string path = dir.File("longa.csv");
  {
    std::ofstream out(path, std::ios::binary);
    out << "Tempo;Log N\r\n0;1\r\n" << std::string(kMaxLineBytes + 1, '7') << "\r\n";
  }
  EXPECT_EQ(ErrorOf([&] { ReadCsvFile(path); }),
            "A linha 3 do arquivo '" + path + "' passa de 16 MB; a leitura foi interrompida.");
}

TEST(HostileFiles, TablesPastTheMemoryLimitAreRefused) {
  TempDir dir;
  const std::string csv = dir.File("grande.csv");
  {
    std::ofstream out(csv, std::ios::binary);
    out << "Tempo;Log N\n";
    for (int i = 0; i < 20000; ++i) out << i << ";" << i * 0.5 << "\n";
  }
  MemoryLimit limit(std::size_t(1) << 20);
  EXPECT_EQ(ErrorOf([&] { ReadCsvFile(csv); }),
            "O arquivo CSV '" + csv + "' (0 MB) é grande demais para a memória disponível.");
  // A small file is still read under that limit.
  const std::string small = dir.File("pequeno.csv");
  std::ofstream(small, std::ios::binary) << "Tempo;Log N\n0;1\n";
  EXPECT_EQ(Rows(ReadCsvFile(small)), (Rowset{{"", "Tempo", "Log N"}, {"1", "0", "1"}}));
}
