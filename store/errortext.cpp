/*
 * Turns SQLite result codes into translated sentences for the user, each followed by the library's
 * message in parentheses, and supplies the advice for a damaged file. DatabaseErrorText picks the
 * sentence by the primary code, so extended codes land on the case of their primary code.
 */
#include "errortext.h"

#include <sqlite3.h>

#include <new>

#include "messagetext.h"
#include "tdatabase.h"

namespace {

// An empty library text leaves the sentence bare, without empty parentheses.
std::string WithLibraryText(const std::string& sentence, const std::string& library) {
  return library.empty() ? sentence : sentence + " (" + library + ")";
}

}  // namespace

std::string DamagedDatabaseAdvice() {
  return TranslateText("Store", "Restaure uma cópia do arquivo ou recupere o que puder com o comando .recover do sqlite3.");
}

std::string DatabaseErrorText(int code, const std::string& library) {
  // Masking with 0xFF keeps the primary code: an extended code such as SQLITE_IOERR_READ falls
  // under SQLITE_IOERR.
  switch (code & 0xFF) {
    case SQLITE_BUSY:
      // The timeout is shown in whole seconds by integer division, so a timeout under 1000 ms
      // would show 0.
      return FillText(TranslateText("Store", "O banco de dados está ocupado por outro programa (esperou %1 s): %2"), {std::to_string(kBusyTimeoutMs / 1000), library});
    case SQLITE_FULL:
      return WithLibraryText(TranslateText("Store", "O disco está cheio: a alteração não foi gravada; libere espaço e salve de novo."), library);
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return WithLibraryText(TranslateText("Store", "O banco de dados não pode ser alterado (arquivo ou pasta sem permissão de escrita, ou aberto somente para leitura): a alteração não foi gravada; salve em um banco de dados que possa ser gravado."), library);
    case SQLITE_NOMEM:
      return WithLibraryText(TranslateText("Store", "Faltou memória ao usar o banco de dados: a operação não foi concluída; feche outros programas e tente de novo."), library);
    case SQLITE_IOERR:
      return WithLibraryText(TranslateText("Store", "Erro de leitura ou escrita no disco do banco de dados: a operação não foi concluída; verifique o disco e tente de novo."), library);
    case SQLITE_CORRUPT:
    // DatabaseFileProblem does not call this for a NOTADB code, so there a non-database file is
    // not described as damaged.
    case SQLITE_NOTADB:
      return WithLibraryText(TranslateText("Store", "O banco de dados está danificado: a operação não foi concluída.") + " " + DamagedDatabaseAdvice(), library);
    case SQLITE_CANTOPEN:
      return WithLibraryText(TranslateText("Store", "O arquivo do banco de dados (ou um arquivo temporário dele) não pôde ser aberto: verifique se a pasta existe e pode ser gravada."), library);
    case SQLITE_TOOBIG:
      return WithLibraryText(TranslateText("Store", "Um texto ou uma tabela é grande demais para o banco de dados: nada foi gravado."), library);
    default:
      // Any other code gives the library text alone, which may be empty.
      return library;
  }
}

