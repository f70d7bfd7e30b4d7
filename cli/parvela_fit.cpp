// parvela-fit: fits an equation to a stored profile or a CSV file and prints the report lines; given
// several profiles or files, fits the equation to each in turn and prints a table.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "translations.h"
#include "batch.h"
#include "csv.h"
#include "datafile.h"
#include "fitengine.h"
#include "prediction.h"
#include "databaselocation.h"
#include "tdatabase.h"
#include "utf8.h"
#include "value.h"
#include "messagetext.h"
#include "globalfit.h"
#include "planfile.h"
#include "progress.h"

namespace {

// Marked for translation but not translated here; it is printed through TranslateText("Cli",
// kUsage) after every usage error and after the help. The exit codes it lists are the ones
// FitExitCode, RunPlan and main return.
const char* const kUsage = QT_TRANSLATE_NOOP(
    "Cli",
    "uso: parvela-fit [--db ARQUIVO] (--profile ID_OU_NOME | --csv ARQUIVO | --csv - ... | --all-profiles)\n"
    "                 (--equation TEXTO | --library-equation ID_OU_NOME) [--symbols x,y,...] [--x N] [--y N]\n"
    "                 [--weights COLUNA | --weights-se COLUNA]\n"
    "                 [--start NOME=VALOR,...] [--fix NOME,...] [--bounds NOME=INF:SUP,...]\n"
    "                 [--compare TEXTO]\n"
    "                 [--dynamic-profile ID_OU_NOME | --dynamic-csv ARQUIVO] [--profile-equation TEXTO]\n"
    "                 [--resdata ARQUIVO] [--max-evaluations N] [--step PASSO] [--search | --no-search]\n"
    "                 [--predict INICIO:FIM:PASSO] [--reach [+]VALOR] [--prediction-band]\n"
    "                 [--bootstrap N[:SEMENTE]] [--prediction-profile ID_OU_NOME | --prediction-csv ARQUIVO]\n"
    "                 [--json] [--quiet]\n"
    "      parvela-fit [--db ARQUIVO] --plan PLANO.json [--max-evaluations N] [--search | --no-search]\n"
    "                 [--predict INICIO:FIM:PASSO] [--reach [+]VALOR] [--prediction-band] [--bootstrap N[:SEMENTE]]\n"
    "                 [--prediction-profile ID_OU_NOME | --prediction-csv ARQUIVO] [--dataset K] [--json] [--quiet]\n"
    "      parvela-fit [--db ARQUIVO] (--list-profiles | --list-equations) [--json]\n"
    "      parvela-fit --help | --version\n"
    "saída 0: ajuste convergido sem avisos; 1: erro; 2: uso incorreto; 3: o ajuste parou no limite de\n"
    "avaliações; 4: ajuste convergido com avisos; 130: interrompido (SIGINT)\n");

// The whole usage, for --help.
const char* const kHelp = QT_TRANSLATE_NOOP(
    "Cli",
    "parvela-fit ajusta uma equação aos dados de um perfil guardado ou de um arquivo CSV e escreve o\n"
    "relatório do ajuste, como os links \"Ajustar Modelo\" do programa.\n"
    "\n"
    "Dados:\n"
    "  --db ARQUIVO             o banco de dados (sem esta opção: parvela.s3db ao lado do programa, ou\n"
    "                           na pasta de dados do usuário, para onde os exemplos são copiados)\n"
    "  --allow-damaged          lê um banco de dados danificado, somente para leitura, com um aviso\n"
    "  --profile ID_OU_NOME     um perfil guardado, pelo número ou pelo nome\n"
    "  --csv ARQUIVO            um arquivo CSV separado por \";\" com os nomes das colunas na primeira\n"
    "                           linha; \"-\" lê a entrada padrão\n"
    "  --all-profiles           todos os perfis guardados (um ajuste em lote)\n"
    "  --symbols x,y,...        o símbolo de cada coluna (padrão: x, y, z, ...)\n"
    "  --x N, --y N             as colunas (a partir de 1) do eixo X e do eixo Y (padrão: 1 e 2)\n"
    "  --weights COLUNA         mínimos quadrados ponderados: a coluna (número a partir de 1, ou nome)\n"
    "                           com o peso w de cada linha (o quadrado do resíduo conta w vezes); R²,\n"
    "                           RMSE, AIC, erros padrão e intervalos são os do ajuste ponderado\n"
    "  --weights-se COLUNA      o mesmo, com a coluna dos erros padrão s de cada linha: peso 1/s²\n"
    "                           (por exemplo \"EP mu\" de uma tabela de resultados)\n"
    "Equação:\n"
    "  --equation TEXTO         a equação, na linguagem do Parvela (y = ... ou y' = ...)\n"
    "  --library-equation ID_OU_NOME\n"
    "                           uma equação da biblioteca, com a tabela de parâmetros guardada com ela\n"
    "                           (valores iniciais, parâmetros fixos e limites)\n"
    "  --start NOME=VALOR,...   valores iniciais (os demais começam em 1.0, ou no valor guardado);\n"
    "                           estes têm precedência sobre os guardados\n"
    "  --fix NOME,...           parâmetros mantidos no valor inicial, sem ajuste; somam-se aos fixos\n"
    "                           guardados com a equação da biblioteca\n"
    "  --bounds NOME=INF:SUP,...\n"
    "                           limites dos parâmetros; um lado vazio não limita (lag=0: ou mu=0:5);\n"
    "                           substituem, nome a nome, os limites guardados\n"
    "  --compare TEXTO          uma segunda equação, ajustada depois da primeira para comparação\n"
    "  --dynamic-profile ID_OU_NOME | --dynamic-csv ARQUIVO\n"
    "                           o perfil dinâmico (por exemplo a temperatura) lido por dyn(t)\n"
    "  --profile-equation TEXTO a equação que transforma o perfil dinâmico no fator de taxa; os seus\n"
    "                           parâmetros são ajustados com os da equação\n"
    "Ajuste:\n"
    "  --max-evaluations N      o limite de avaliações do modelo (padrão: 2000 por parâmetro + 1)\n"
    "  --step PASSO             o passo de integração dos modelos diferenciais (padrão: 0.25)\n"
    "  --search                 procura valores iniciais mesmo quando o ajuste direto dá certo\n"
    "  --no-search              nunca procura valores iniciais\n"
    "Previsão (de um perfil só, ou dos conjuntos de um ajuste global):\n"
    "  --predict INICIO:FIM:PASSO\n"
    "                           o modelo ajustado de INICIO a FIM com o PASSO (no máximo 100000\n"
    "                           pontos), com a faixa de confiança de 95% da curva pelo método delta\n"
    "                           (a covariância dos parâmetros ajustados); a saída ganha a tabela\n"
    "                           x; y; IC 95% inferior; IC 95% superior\n"
    "  --prediction-band        acrescenta a faixa de previsão de 95% (a de uma nova observação:\n"
    "                           soma a variância dos resíduos); colunas IP 95% inferior e superior\n"
    "  --bootstrap N[:SEMENTE]  as faixas por reamostragem dos resíduos: N ajustes a partir dos valores\n"
    "                           ajustados, faixas pelos percentis 2,5% e 97,5% (semente padrão: 1; a\n"
    "                           mesma semente dá as mesmas faixas); diz quantas reamostragens falharam\n"
    "  --reach VALOR            o primeiro x em que a curva chega a y = VALOR, com o intervalo de 95%;\n"
    "  --reach +VALOR           ou a y(0) + VALOR (uma subida sobre o valor em x = 0); sem --predict,\n"
    "                           procura entre o menor e o maior x dos dados (de 0, num modelo\n"
    "                           diferencial); diz quando a curva não chega ao nível\n"
    "  --prediction-profile ID_OU_NOME | --prediction-csv ARQUIVO\n"
    "                           prevê um modelo diferencial sob outro perfil dinâmico (convertido pela\n"
    "                           --profile-equation) em vez do usado no ajuste\n"
    "Vários perfis (ajuste em lote): --profile e --csv dados mais de uma vez, ou --all-profiles\n"
    "  A mesma equação, com os mesmos valores iniciais, fixos, limites e pesos, é ajustada a cada perfil\n"
    "  por sua vez; um perfil que não pode ser ajustado ganha uma linha dizendo por quê e os demais\n"
    "  seguem. A saída é uma tabela CSV (\";\"), uma linha por perfil: Perfil, Id, cada parâmetro e o\n"
    "  seu erro padrão (EP), R², RMSE, AICc, Convergiu, Situação e Avisos; com --json, uma lista com o\n"
    "  objeto de cada ajuste e o perfil (\"profile\": nome e id) ou o arquivo (\"file\"). A situação de\n"
    "  saída é a pior dos ajustes.\n"
    "Ajuste global (vários conjuntos de dados ajustados juntos):\n"
    "  --plan PLANO.json        o plano do ajuste, um objeto JSON: equation, profile_equation (opcional),\n"
    "                           datasets (cada um {\"csv\": ARQUIVO} ou {\"profile\": ID_OU_NOME}, com\n"
    "                           \"dynamic_csv\" ou \"dynamic_profile\" e \"name\" opcionais), shared (os\n"
    "                           parâmetros com um valor para todos; os demais têm um valor por conjunto),\n"
    "                           local, start, fixed, bounds, linear_rates, x_column, y_column, step e\n"
    "                           symbols; os caminhos dos CSV partem da pasta do plano\n"
    "  --dataset K              com --predict ou --reach: prevê só o conjunto K (número a partir de 1, ou\n"
    "                           nome); sem esta opção, prevê cada conjunto\n"
    "Saída:\n"
    "  --json                   o relatório (ou a lista) como um objeto JSON\n"
    "  --resdata ARQUIVO        a tabela de resultados em CSV\n"
    "  --quiet                  sem as linhas de andamento que um trabalho longo escreve na saída de\n"
    "                           erros (o que faz, as avaliações e o tempo decorrido)\n"
    "  --list-profiles          lista os perfis guardados: número, nome, colunas e linhas\n"
    "  --list-equations         lista as equações guardadas: número, nome e equação\n"
    "  --help, --version        esta ajuda; a versão\n"
    "\n"
    "Situação de saída: 0 ajuste convergido sem avisos; 1 erro nos dados ou ajuste recusado; 2 linha de\n"
    "comando incorreta; 3 o ajuste parou no limite de avaliações; 4 ajuste convergido com avisos; 130\n"
    "interrompido por SIGINT (Ctrl+C): nada é escrito como se o trabalho estivesse completo; um segundo\n"
    "SIGINT encerra na hora.\n"
    "\n"
    "Exemplos:\n"
    "  parvela-fit --profile 1 --library-equation \"Gompertz modificado (Zwietering)\"\n"
    "  parvela-fit --csv dados.csv --equation \"y = y0 + a*exp(0 - k*x)\" --start y0=2,a=5,k=0.1 --json\n"
    "  parvela-fit --csv dados.csv --equation \"y = y0 + a*exp(0 - k*x)\" --fix y0 --start y0=2 --bounds k=0:\n"
    "  parvela-fit --csv 10C.csv --csv 20C.csv --csv 30C.csv --library-equation \"Gompertz modificado (Zwietering)\"\n"
    "  parvela-fit --csv mu.csv --library-equation \"Ratkowsky (raiz quadrada)\" --weights-se \"EP mu\"\n"
    "  parvela-fit --profile 1 --library-equation \"Gompertz modificado (Zwietering)\" --predict 0:30:2 \\\n"
    "      --prediction-band --reach +3\n"
    "  parvela-fit --plan examples/global/plano.json --reach +2 --dataset 1\n");

// A command-line mistake: reported with the usage text and exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// Anything else that stops the run: exit code 1.
struct RunError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The interpreter's messages go to standard error; there is nobody to answer a question.
class ConsoleHost : public TInterpreterHost {
 public:
  // Messages go to standard error with the program's prefix, so standard output holds only the
  // report and a --json report stays parseable.
  void ShowMessage(const std::string& text) override { std::cerr << "parvela-fit: " << FillText(TranslateText("Cli", "mensagem: %1"), {text}) << "\n"; }
  // Nobody can answer, so every question gets no answer, and every yes/no confirmation gets no.
  bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
  bool ConfirmYesNo(const std::string&, const std::string&) override { return false; }
};

// A profile or a file to fit, in the order the command line gives them.
struct Source {
  // True for --csv, where Value is a file path or "-" for standard input; false for --profile,
  // where Value is an id or a name.
  bool Csv = false;
  std::string Value;
};

// Every option with a value is an optional string, empty when the option was not given. Values are
// parsed later by their own functions, so that each error can name its option.
struct Options {
  std::optional<std::string> db, profile, csv, equation, symbols, x, y, start, compare, dynamicProfile, dynamicCsv,
      profileEquation, resdata, maxEvaluations, step, libraryEquation, fix, bounds, weights, weightsSe, predict,
      reach, bootstrap, predictionProfile, predictionCsv, plan, dataset;
  bool search = false, noSearch = false, json = false, help = false, version = false, listProfiles = false,
       listEquations = false, allProfiles = false, predictionBand = false, allowDamaged = false, quiet = false;
  // Every --profile and --csv; profile and csv above hold the first of each.
  std::vector<Source> sources;
  // A batch is --all-profiles or more than one --profile/--csv; a single source is a single fit.
  bool Batch() const { return allProfiles || sources.size() > 1; }
};

// With --plan the plan gives the data, the equations and the parameters; the command line adds how
// to fit, what to predict and how to write it.
Options CheckPlanOptions(Options o) {
  // A plan gives the data, the equations and the parameter settings, so any of these options is
  // refused; the first one given in this list is the one the error names.
  for (const auto& [given, name] :
       {std::pair{o.profile.has_value() || o.csv.has_value(), "--profile/--csv"}, {o.allProfiles, "--all-profiles"},
        {o.equation.has_value(), "--equation"}, {o.libraryEquation.has_value(), "--library-equation"},
        {o.symbols.has_value(), "--symbols"}, {o.x.has_value(), "--x"}, {o.y.has_value(), "--y"},
        {o.weights.has_value(), "--weights"}, {o.weightsSe.has_value(), "--weights-se"}, {o.start.has_value(), "--start"},
        {o.fix.has_value(), "--fix"}, {o.bounds.has_value(), "--bounds"}, {o.compare.has_value(), "--compare"},
        {o.dynamicProfile.has_value(), "--dynamic-profile"}, {o.dynamicCsv.has_value(), "--dynamic-csv"},
        {o.profileEquation.has_value(), "--profile-equation"}, {o.resdata.has_value(), "--resdata"},
        {o.step.has_value(), "--step"}})
    if (given)
      throw UsageError(FillText(TranslateText("Cli", "%1 não serve com --plan: o plano dá os dados, as equações e os parâmetros"),
                                {name}));
  if (o.search && o.noSearch) throw UsageError(TranslateText("Cli", "dê no máximo um de --search e --no-search"));
  // --reach alone also counts as a prediction.
  const bool predicts = o.predict || o.reach;
  if (!predicts) {
    // Options that only shape a prediction are refused without --predict or --reach; --dataset is
    // among them here, since it only picks the datasets to predict.
    for (const auto& [given, name] : {std::pair{o.predictionBand, "--prediction-band"}, {o.bootstrap.has_value(), "--bootstrap"},
                                      {o.predictionProfile.has_value(), "--prediction-profile"},
                                      {o.predictionCsv.has_value(), "--prediction-csv"}, {o.dataset.has_value(), "--dataset"}})
      if (given) throw UsageError(FillText(TranslateText("Cli", "%1 precisa de --predict ou --reach"), {name}));
  }
  if (o.predictionProfile && o.predictionCsv)
    throw UsageError(TranslateText("Cli", "dê no máximo um de --prediction-profile e --prediction-csv"));
  // Returns the options unchanged; this function only checks them.
  return o;
}

// Two tables map the option text to a member pointer, so one loop fills every option. Value
// options take "--opt=value" or the next argument; the rules between options are checked after the
// loop.
Options ParseOptions(int argc, char** argv) {
  Options o;
  const std::map<std::string, std::optional<std::string> Options::*> names = {
      {"--db", &Options::db},
      {"--profile", &Options::profile},
      {"--csv", &Options::csv},
      {"--equation", &Options::equation},
      {"--symbols", &Options::symbols},
      {"--x", &Options::x},
      {"--y", &Options::y},
      {"--start", &Options::start},
      {"--compare", &Options::compare},
      {"--dynamic-profile", &Options::dynamicProfile},
      {"--dynamic-csv", &Options::dynamicCsv},
      {"--profile-equation", &Options::profileEquation},
      {"--resdata", &Options::resdata},
      {"--max-evaluations", &Options::maxEvaluations},
      {"--step", &Options::step},
      {"--library-equation", &Options::libraryEquation},
      {"--fix", &Options::fix},
      {"--bounds", &Options::bounds},
      {"--weights", &Options::weights},
      {"--weights-se", &Options::weightsSe},
      {"--predict", &Options::predict},
      {"--reach", &Options::reach},
      {"--bootstrap", &Options::bootstrap},
      {"--prediction-profile", &Options::predictionProfile},
      {"--prediction-csv", &Options::predictionCsv},
      {"--plan", &Options::plan},
      {"--dataset", &Options::dataset},
  };
  const std::map<std::string, bool Options::*> flags = {
      {"--search", &Options::search},
      {"--no-search", &Options::noSearch},
      {"--json", &Options::json},
      {"--help", &Options::help},
      {"--version", &Options::version},
      {"--list-profiles", &Options::listProfiles},
      {"--list-equations", &Options::listEquations},
      {"--all-profiles", &Options::allProfiles},
      {"--prediction-band", &Options::predictionBand},
      {"--allow-damaged", &Options::allowDamaged},
      {"--quiet", &Options::quiet},
  };
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i], value;
    // The whole argument is looked up first, so "--json=1" is not found here; it is split at '='
    // below and then refused as a flag that takes no value.
    if (auto flag = flags.find(arg); flag != flags.end()) {
      // A flag given twice is refused rather than ignored.
      if (o.*(flag->second)) throw UsageError(FillText(TranslateText("Cli", "%1 foi dada mais de uma vez"), {arg}));
      o.*(flag->second) = true;
      continue;
    }
    bool hasValue = false;
    // Only an argument starting with "--" is split, at its first '='; "--start=y0=2" gives the
    // option "--start" and the value "y0=2".
    if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    if (flags.count(arg)) throw UsageError(FillText(TranslateText("Cli", "%1 não leva valor"), {arg}));
    auto it = names.find(arg);
    if (it == names.end()) throw UsageError(FillText(TranslateText("Cli", "opção desconhecida: %1"), {arg}));
    // Without '=', the next argument is the value, whatever it looks like; a missing last value is
    // a usage error.
    if (!hasValue) {
      if (i + 1 >= argc) throw UsageError(FillText(TranslateText("Cli", "falta o valor de %1"), {arg}));
      value = argv[++i];
    }
    // --profile and --csv may repeat to make a batch; each is kept in sources in command-line
    // order.
    if (arg == "--profile" || arg == "--csv") {
      // These may be given several times: a batch.
      if (arg == "--csv" && value == "-")
        for (const Source& s : o.sources)
          if (s.Csv && s.Value == "-") throw UsageError(TranslateText("Cli", "--csv - (a entrada padrão) só pode ser dada uma vez"));
      o.sources.push_back({arg == "--csv", value});
      // The optional member keeps the first value, which the single fit reads.
      if (!(o.*(it->second))) o.*(it->second) = value;
      continue;
    }
    // Every other value option may be given once.
    if (o.*(it->second)) throw UsageError(FillText(TranslateText("Cli", "%1 foi dada mais de uma vez"), {arg}));
    o.*(it->second) = value;
  }
  // --help and --version skip every other check, so they work beside options that would be
  // refused.
  if (o.help || o.version) return o;
  if (o.listProfiles || o.listEquations) {
    if (o.listProfiles && o.listEquations) throw UsageError(TranslateText("Cli", "dê no máximo um de --list-profiles e --list-equations"));
    // The listing options fit nothing, so data and equation options are refused beside them.
    if (o.profile || o.csv || o.allProfiles || o.equation || o.libraryEquation)
      throw UsageError(TranslateText("Cli", "--list-profiles e --list-equations não fazem um ajuste: tire as opções de dados e equação"));
    return o;
  }
  // A plan has its own rules, and none of the single-fit rules below apply to it.
  if (o.plan) return CheckPlanOptions(o);
  if (o.dataset) throw UsageError(TranslateText("Cli", "--dataset serve a um ajuste global (--plan)"));
  // Equal means both or neither were given; exactly one of the two must be given.
  if (o.equation.has_value() == o.libraryEquation.has_value())
    throw UsageError(TranslateText("Cli", "dê exatamente um de --equation e --library-equation"));
  if (o.search && o.noSearch) throw UsageError(TranslateText("Cli", "dê no máximo um de --search e --no-search"));
  if (o.allProfiles && !o.sources.empty()) throw UsageError(TranslateText("Cli", "--all-profiles já escolhe os perfis: tire --profile e --csv"));
  if (o.sources.empty() && !o.allProfiles) throw UsageError(TranslateText("Cli", "dê --profile, --csv ou --all-profiles"));
  if (o.weights && o.weightsSe) throw UsageError(TranslateText("Cli", "dê no máximo um de --weights e --weights-se"));
  if (o.Batch() && o.compare) throw UsageError(TranslateText("Cli", "--compare serve a um perfil só, não a um ajuste em lote"));
  if (o.Batch() && o.resdata) throw UsageError(TranslateText("Cli", "--resdata serve a um perfil só, não a um ajuste em lote"));
  if (o.dynamicProfile && o.dynamicCsv) throw UsageError(TranslateText("Cli", "dê no máximo um de --dynamic-profile e --dynamic-csv"));
  // A dynamic profile and its profile equation must be given together, in both directions.
  if ((o.dynamicProfile || o.dynamicCsv) && !o.profileEquation)
    throw UsageError(TranslateText("Cli", "--dynamic-profile e --dynamic-csv precisam de --profile-equation"));
  if (o.profileEquation && !o.dynamicProfile && !o.dynamicCsv)
    throw UsageError(TranslateText("Cli", "--profile-equation precisa de --dynamic-profile ou --dynamic-csv"));
  const bool predicts = o.predict || o.reach;
  if (!predicts) {
    for (const auto& [given, name] : {std::pair{o.predictionBand, "--prediction-band"}, {o.bootstrap.has_value(), "--bootstrap"},
                                      {o.predictionProfile.has_value(), "--prediction-profile"},
                                      {o.predictionCsv.has_value(), "--prediction-csv"}})
      if (given) throw UsageError(FillText(TranslateText("Cli", "%1 precisa de --predict ou --reach"), {name}));
  }
  // Predictions belong to a single fit; when both options are given, the message names --predict.
  if (predicts && o.Batch())
    throw UsageError(FillText(TranslateText("Cli", "%1 serve a um perfil só, não a um ajuste em lote"),
                              {o.predict ? "--predict" : "--reach"}));
  if (o.predictionProfile && o.predictionCsv)
    throw UsageError(TranslateText("Cli", "dê no máximo um de --prediction-profile e --prediction-csv"));
  // A prediction profile is converted by the profile equation, so it needs one.
  if ((o.predictionProfile || o.predictionCsv) && !o.profileEquation)
    throw UsageError(TranslateText(
        "Cli", "--prediction-profile e --prediction-csv precisam de --profile-equation (e do perfil dinâmico do ajuste)"));
  return o;
}

// Splits at every comma and trims only blanks, not tabs, from each part. There is always at least
// one part: "" gives {""} and "a, ,b" gives {"a", "", "b"}, so callers must refuse empty parts
// themselves.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t a = part.find_first_not_of(' '), b = part.find_last_not_of(' ');
    parts.push_back(a == std::string::npos ? "" : part.substr(a, b - a + 1));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

// Turns a 1-based column number into a 0-based index: "3" gives 2. Zero, negative numbers and
// non-numbers all raise the same usage error.
int ColumnOption(const std::string& option, const std::string& text) {
  try {
    int n = TextToInt(text);
    if (n >= 1) return n - 1;
  } catch (const ConversionError&) {
  }
  throw UsageError(FillText(TranslateText("Cli", "%1 espera um número de coluna a partir de 1, não '%2'"), {option, text}));
}

// A profile id: decimal digits, up to the largest 64-bit id.
std::int64_t ProfileId(const std::string& text) {
  // The whole text must be consumed: "12a" and "" fail, and so does a number beyond the 64-bit
  // range, which from_chars reports as out of range.
  std::int64_t id = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  if (ec != std::errc() || end != text.data() + text.size()) throw RunError(FillText(TranslateText("Cli", "id de perfil inválido: %1"), {text}));
  return id;
}

// The warning for a damaged database that was read all the same, once one was; the program
// repeats it after its output.
std::string DamagedDatabaseWarning;

// Reaches the database only when first needed; every public member connects first, so a fit of CSV
// files never opens the database.
class ProfileSource {
 public:
  // An empty path means the usual place, chosen by LocateDatabase.
  ProfileSource(std::optional<std::string> db, bool allowDamaged) : FDb(db ? *db : ""), FAllowDamaged(allowDamaged) {}

  // The stored table alone, without the profile's name and id.
  TDataTable Load(const std::string& idOrName) { return LoadNamed(idOrName).Data; }

  // A stored profile with its name and id.
  TBatchProfile LoadNamed(const std::string& idOrName) {
    Connect();
    const std::int64_t id = FindId(idOrName, FDatabase.LoadProfileLists(), {QT_TRANSLATE_NOOP("Cli", "não há perfil chamado '%1' em %2; perfis:%3"), QT_TRANSLATE_NOOP("Cli", "há vários perfis chamados '%1'; dê o número:%2")});
    StoredProfile stored = FDatabase.LoadProfile(id);
    // A warning from the store is printed, and the profile is still used.
    if (!stored.Warning.empty()) std::cerr << "parvela-fit: " << FillText(TranslateText("Cli", "aviso: %1"), {stored.Warning}) << "\n";
    return TBatchProfile{stored.Name, id, TDataTable{stored.Table.Names, stored.Table.Rows}, std::nullopt};
  }

  // A library equation, by id or name, with the parameter table stored with it.
  struct LibraryEquation {
    std::string Text;
    std::vector<EquationParameter> Parameters;
  };
  // The library equation's text together with its stored parameter table: starts, fixed parameters
  // and bounds.
  LibraryEquation Equation(const std::string& idOrName) {
    Connect();
    // Equations are found by id or name exactly as profiles are, from the equation lists' items.
    const std::int64_t id = FindId(idOrName, FDatabase.LoadEquationLists().Items, {QT_TRANSLATE_NOOP("Cli", "não há equação chamada '%1' em %2; equações:%3"), QT_TRANSLATE_NOOP("Cli", "há várias equações chamadas '%1'; dê o número:%2")});
    return LibraryEquation{FDatabase.LoadEquation(id).Equation, FDatabase.LoadEquationParameters(id)};
  }

  // The stored items, "id|name|..." as the program's lists show them.
  std::vector<std::string> ProfileItems() {
    Connect();
    return FDatabase.LoadProfileLists();
  }
  // Lists the stored equations as raw items, with the equation text after the second bar.
  std::vector<std::string> EquationItems() {
    Connect();
    return FDatabase.LoadEquationLists().Items;
  }

 private:
  // The id that `idOrName` names among the "id|name|..." items: digits are an id, anything else
  // must be the name of exactly one item. The store's items are safe to print: a stored name
  // cannot hold a line break, a NUL byte or bytes that are not UTF-8 there.
  struct Words {
    const char* none;  // "não há perfil chamado '%1' em %2; perfis:%3"
    const char* many;  // "há vários perfis chamados '%1'; dê o número:%2"
  };
  // All digits is read as an id without any search: "12" is id 12 even when some profile is named
  // "12". Any other text must match exactly one item's name, and every error lists the known
  // items.
  std::int64_t FindId(const std::string& idOrName, const std::vector<std::string>& items, const Words& words) {
    if (!idOrName.empty() && idOrName.find_first_not_of("0123456789") == std::string::npos) return ProfileId(idOrName);
    std::vector<std::int64_t> matches;
    std::string known;
    for (const std::string& item : items) {
      // The name lies between the first two bars: "3|Leite|2-20" gives id "3" and name "Leite".
      // With no second bar, the length is huge and substr takes the rest of the item.
      const size_t bar1 = item.find('|'), bar2 = item.find('|', bar1 + 1);
      const std::string name = item.substr(bar1 + 1, bar2 - bar1 - 1);
      known += "\n  " + item.substr(0, bar1) + ": " + name;
      if (name == idOrName) matches.push_back(ProfileId(item.substr(0, bar1)));
    }
    // No match: the message names the database file and lists every item.
    if (matches.empty())
      throw RunError(FillText(TranslateText("Cli", words.none), {idOrName, FPath, known}));
    // A name shared by several items is ambiguous, so the user is asked to give the number.
    if (matches.size() > 1)
      throw RunError(FillText(TranslateText("Cli", words.many), {idOrName, known}));
    return matches[0];
  }

  // The database is located on first use: a fit of a CSV file never touches it.
  void Connect() {
    if (FDatabase.IsConnected()) return;
    TDatabaseLocation location = LocateDatabase(FDb);
    if (!location.Error.empty()) throw RunError(location.Error);
    // The example database was copied to the user's folder on this run; the user is told where it
    // now lives.
    if (location.Copied) std::cerr << "parvela-fit: " << FillText(TranslateText("Cli", "o banco de dados de exemplo foi copiado para %1"), {location.Path}) << "\n";
    FPath = location.Path;
    // Connects to the located file as SQLite; the empty host, port and credentials are not used
    // for a file database.
    FDatabase.SetConnectionParams("", 0, FPath, "", "", "sqlite-3");
    FDatabase.SetAllowDamaged(FAllowDamaged);
    // A damaged file that --allow-damaged did not accept fails with advice to use the option; any
    // other failure gives the store's own error.
    if (!FDatabase.ConnectDatabase()) {
      if (!FDatabase.Damage().empty())
        throw RunError(FDatabase.LastError() + " " + TranslateText("Cli", "Para lê-lo mesmo assim, somente para leitura, use --allow-damaged."));
      throw RunError(FDatabase.LastError());
    }
    // Accepted although damaged: the warning is stored for main, which repeats it after the output
    // and turns a clean exit into 4.
    if (!FDatabase.Damage().empty()) {
      DamagedDatabaseWarning = FillText(TranslateText("Cli", "aviso: o banco de dados %1 está danificado (%2); foi lido somente para leitura, e o que foi lido dele pode estar errado ou incompleto"), {FPath, FDatabase.Damage()});
      std::cerr << "parvela-fit: " << DamagedDatabaseWarning << "\n";
    }
  }

  // Kept as given, so that connecting can be put off until the first use.
  std::string FDb;    // as given by --db; empty for the usual place
  bool FAllowDamaged;
  // Used in the "not found" messages of FindId.
  std::string FPath;  // the file in use, once connected
  TDatabase FDatabase;
};

// Standard input copied to a temporary file, which the CSV reader reads in blocks like any other;
// the file is removed when this goes.
class StandardInputFile {
 public:
  // TMPDIR is used only when it is an absolute path; otherwise /tmp. mkstemp replaces the XXXXXX
  // in FPath in place, which is why FPath's writable buffer is passed.
  StandardInputFile() {
    const char* tmp = std::getenv("TMPDIR");
    FPath = std::string(tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp") + "/parvela-fit-stdin-XXXXXX";
    const int fd = mkstemp(FPath.data());
    if (fd < 0) throw RunError(TranslateText("Cli", "não foi possível criar um arquivo temporário para a entrada padrão"));
    // Copies standard input in 1 MiB blocks.
    std::vector<char> buffer(1 << 20);
    ssize_t n = 0;
    // Reads until end of input (0) or a read error (negative).
    while ((n = read(STDIN_FILENO, buffer.data(), buffer.size())) > 0) {
      // A write may take only part of a block, so writing goes on from the last byte written. On
      // failure the file is closed and removed here, because a constructor that throws never runs
      // its destructor.
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = write(fd, buffer.data() + done, static_cast<size_t>(n - done));
        if (w <= 0) {
          close(fd);
          unlink(FPath.c_str());
          throw RunError(TranslateText("Cli", "não foi possível guardar a entrada padrão num arquivo temporário"));
        }
        done += w;
      }
    }
    close(fd);
    // A read error found after the loop: the partial file is removed and the run stops.
    if (n < 0) {
      unlink(FPath.c_str());
      throw RunError(TranslateText("Cli", "não foi possível ler a entrada padrão"));
    }
  }
  // Removes the temporary file when the object goes, after the CSV reader has finished with it.
  ~StandardInputFile() { unlink(FPath.c_str()); }
  // Copies are forbidden, since each copy would remove the same file.
  StandardInputFile(const StandardInputFile&) = delete;
  StandardInputFile& operator=(const StandardInputFile&) = delete;
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// Reads a CSV file, or standard input for "-", into a table: row 0 of the reader's grid holds the
// captions and column 0 is skipped, like the grid RunBatchFits writes from column 1.
TDataTable LoadCsv(const std::string& path) {
  TextTable grid;
  if (path == "-") {
    StandardInputFile input;
    try {
      ImportCsv(grid, input.Path());
    } catch (const std::exception& e) {
      // The reader names the temporary file; the user gave standard input.
      std::string message = e.what();
      // Replaces every mention of the temporary path in the message, so the user sees "standard
      // input" instead.
      for (size_t at; (at = message.find(input.Path())) != std::string::npos;)
        message.replace(at, input.Path().size(), TranslateText("Cli", "entrada padrão"));
      throw RunError(message);
    }
  } else {
    // Named in the running language, whoever reads the file.
    std::error_code error;
    // The error_code form never throws; a path whose existence cannot be checked is reported as
    // missing.
    if (!std::filesystem::exists(path, error))
      throw RunError(FillText(TranslateText("Cli", "o arquivo '%1' não existe"), {path}));
    // Checked first so that a missing file gets a message in the running language.
    ImportCsv(grid, path);
  }
  TDataTable table;
  for (int c = 1; c < grid.ColCount(); ++c) table.Columns.push_back(grid.Cell(0, c));
  for (int r = 1; r < grid.RowCount(); ++r) {
    std::vector<std::string> row;
    bool blank = true;
    for (int c = 1; c < grid.ColCount(); ++c) {
      row.push_back(grid.Cell(r, c));
      // A row is blank only while every cell holds nothing but spaces and tabs.
      blank = blank && row.back().find_first_not_of(" \t") == std::string::npos;
    }
    if (!blank) table.Rows.push_back(std::move(row));  // a blank line holds no data row
  }
  // A file with captions but no data rows passes here, with zero rows; a file with no columns at
  // all is refused.
  if (table.Columns.empty()) throw RunError(FillText(TranslateText("Cli", "%1: o arquivo não tem colunas"), {path}));
  return table;
}

// Whether a column may take `s` as its symbol: lower-case letters, digits and _, not a word of the
// language nor a function's name.
bool IsSymbol(const std::string& s, TActionInterpreter& interpreter) {
  // Must start with a lower-case letter or _, and go on with lower-case letters, digits or _: "x1"
  // and "_t" pass, "1x" and "X" do not.
  bool ok = !s.empty() && (s[0] == '_' || (s[0] >= 'a' && s[0] <= 'z'));
  for (char c : s) ok = ok && (c == '_' || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
  // Words of the language and names of the interpreter's functions would clash with the symbol in
  // an equation.
  return ok && s != "and" && s != "or" && s != "if" && s != "while" && interpreter.FindFunction(s) < 0;
}

// Without --symbols, the default symbols for that number of columns; with it, exactly one valid
// symbol per column.
std::vector<std::string> Symbols(const Options& o, int columns, TActionInterpreter& interpreter) {
  if (!o.symbols) return DefaultSymbolsFor(columns);
  std::vector<std::string> symbols = SplitList(*o.symbols);
  if (static_cast<int>(symbols.size()) != columns)
    throw UsageError(FillText(TranslateText("Cli", "--symbols dá %1 símbolos, mas os dados têm %2 colunas"), {IntToText(int64_t(symbols.size())), IntToText(columns)}));
  for (const std::string& s : symbols) {
    if (!IsSymbol(s, interpreter))
      throw UsageError(FillText(TranslateText("Cli", "--symbols: '%1' não serve de símbolo (letras minúsculas, algarismos e _, sem ser nome de função)"), {s}));
  }
  return symbols;
}

// Parses "y0=2,a=5" into a map; a name given twice keeps its last value, so "a=1,a=2" gives a = 2.
std::map<std::string, double> StartValues(const Options& o) {
  std::map<std::string, double> start;
  if (!o.start) return start;
  for (const std::string& item : SplitList(*o.start)) {
    const size_t eq = item.find('=');
    const std::string name = eq == std::string::npos ? "" : item.substr(0, eq);
    // An item without '=' or with nothing before it is refused.
    if (name.empty()) throw UsageError(FillText(TranslateText("Cli", "--start espera NOME=VALOR, não '%1'"), {item}));
    try {
      start[name] = static_cast<double>(TextToReal(item.substr(eq + 1)));
    } catch (const ConversionError&) {
      throw UsageError(FillText(TranslateText("Cli", "--start: o valor de %1 não é um número: '%2'"), {name, item.substr(eq + 1)}));
    }
  }
  return start;
}

// --fix: parameter names separated by commas.
std::set<std::string> FixedNames(const Options& o) {
  // Names go into a set, so a repeated name counts once; an empty item, such as the one a trailing
  // comma makes, is refused.
  std::set<std::string> names;
  if (!o.fix) return names;
  for (const std::string& name : SplitList(*o.fix)) {
    // The error quotes the whole option, since a bad name is often a whole misplaced NAME=VALUE.
    if (name.empty() || name.find_first_of(" =:") != std::string::npos)
      throw UsageError(FillText(TranslateText("Cli", "--fix espera nomes de parâmetros separados por vírgulas, não '%1'"), {*o.fix}));
    names.insert(name);
  }
  return names;
}

// --bounds: NAME=LOW:HIGH items; an empty side is no bound.
std::map<std::string, TParameterBounds> Bounds(const Options& o) {
  // Parses NAME=LOW:HIGH items: "mu=0:5" bounds both sides and "lag=0:" only the lower, leaving
  // the other side at its default.
  std::map<std::string, TParameterBounds> bounds;
  if (!o.bounds) return bounds;
  for (const std::string& item : SplitList(*o.bounds)) {
    const size_t eq = item.find('=');
    // The colon is searched only after the '=', so a name can never hold the split point.
    const size_t colon = eq == std::string::npos ? std::string::npos : item.find(':', eq + 1);
    std::string name = eq == std::string::npos ? "" : item.substr(0, eq);
    // Drops trailing blanks from the name, so "mu =0:5" names mu.
    name.erase(name.find_last_not_of(' ') + 1);
    // Each item needs a name, an '=' and exactly one colon after it; "mu=0:5:6" is refused.
    if (name.empty() || colon == std::string::npos || item.find(':', colon + 1) != std::string::npos)
      throw UsageError(FillText(TranslateText("Cli", "--bounds espera NOME=INFERIOR:SUPERIOR (um lado vazio não limita), não '%1'"), {item}));
    TParameterBounds b;
    const std::string sides[2] = {item.substr(eq + 1, colon - eq - 1), item.substr(colon + 1)};
    for (int side = 0; side < 2; ++side) {
      std::string text = sides[side];
      const size_t a = text.find_first_not_of(' '), z = text.find_last_not_of(' ');
      text = a == std::string::npos ? "" : text.substr(a, z - a + 1);
      if (text.empty()) continue;
      // Starts as NaN, so a side that does not parse fails the finiteness check below; infinite
      // values are refused the same way.
      double value = NAN;
      try {
        value = static_cast<double>(TextToReal(text));
      } catch (const ConversionError&) {
      }
      if (!std::isfinite(value))
        throw UsageError(FillText(side == 0 ? TranslateText("Cli", "--bounds: o limite inferior de %1 não é um número: '%2' em '%3'")
                                            : TranslateText("Cli", "--bounds: o limite superior de %1 não é um número: '%2' em '%3'"),
                                  {name, text, item}));
      (side == 0 ? b.Lower : b.Upper) = value;
    }
    // Equal sides pass; only a lower bound above the upper one is refused.
    if (b.Lower > b.Upper)
      throw UsageError(FillText(TranslateText("Cli", "--bounds: o limite inferior de %1 é maior que o superior: '%2'"), {name, item}));
    // A name bounded twice within --bounds is refused rather than silently overwritten.
    if (!bounds.emplace(name, b).second) throw UsageError(FillText(TranslateText("Cli", "--bounds dá limites para %1 mais de uma vez: '%2'"), {name, *o.bounds}));
  }
  return bounds;
}

// The 0-based column that --weights or --weights-se names in `table`: a number from 1, or a caption.
int WeightColumnOf(const std::string& option, const std::string& text, const TDataTable& table) {
  // All digits is a column number, so "3" is column 3 even when another column's caption is "3";
  // any other text must equal a caption exactly.
  if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return ColumnOption(option, text);
  std::string known;
  for (size_t c = 0; c < table.Columns.size(); ++c) {
    if (table.Columns[c] == text) return static_cast<int>(c);
    known += (c ? ", " : "") + table.Columns[c];
  }
  throw RunError(FillText(TranslateText("Cli", "%1: não há coluna chamada '%2' (colunas: %3)"), {option, text, known}));
}

// JSON has no NaN or infinity, so an absent or non-finite figure is written as null.
nlohmann::ordered_json Figure(const std::optional<double>& value) {
  return value && std::isfinite(*value) ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json Figure(double value) { return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr); }

// One parameter's object in the JSON report; `bounds` are the request's, by name.
// A parameter on its bound keeps its fields, with null for the standard error and the interval,
// which do not hold there, and says so in "on_bound".
nlohmann::ordered_json ParameterJson(const std::string& name, double value, const std::optional<double>& stdError,
                                     const std::optional<std::pair<double, double>>& ci, double start, bool fixed,
                                     bool onBound, const std::map<std::string, TParameterBounds>& bounds) {
  nlohmann::ordered_json p;
  p["name"] = name;
  p["value"] = Figure(value);
  // A parameter on its bound gets null for the standard error and the interval, whatever the fit
  // computed.
  p["std_error"] = onBound ? nlohmann::ordered_json(nullptr) : Figure(stdError);
  p["ci95"] = ci && !onBound ? nlohmann::ordered_json::array({Figure(ci->first), Figure(ci->second)})
                             : nlohmann::ordered_json(nullptr);
  p["start"] = Figure(start);
  p["fixed"] = fixed;
  p["on_bound"] = onBound;
  // Only finite sides of the request's bounds are written, so an open side has no key at all.
  if (auto b = bounds.find(name); b != bounds.end()) {
    if (std::isfinite(b->second.Lower)) p["lower"] = b->second.Lower;
    if (std::isfinite(b->second.Upper)) p["upper"] = b->second.Upper;
  }
  return p;
}

// y(0) = x0 + min(y) of a differential fit, beside its parameters; null for an algebraic one.
nlohmann::ordered_json InitialValueJson(const TFitResult& fit) {
  const std::optional<TInitialValue> initial = InitialValue(fit);
  if (!initial) return nullptr;
  // The initial value has no start of its own; NaN makes "start" null, and the key is removed
  // next.
  nlohmann::ordered_json out = ParameterJson("y(0)", initial->Value, initial->StdError, initial->Ci95, NAN,
                                             initial->Fixed, initial->OnBound, {});
  out.erase("start");
  // min(y) is the data's minimum that y(0) = x0 + min(y) adds to x0.
  out["min_y"] = Figure(initial->MinY);
  return out;
}

// A fit's figures in the JSON report.
nlohmann::ordered_json StatisticsJson(double sse, const TFitStatistics& statistics, const TInformationCriteria& criteria) {
  return {{"sse", Figure(sse)},
          {"r2", Figure(statistics.R2)},
          {"r2_adjusted", Figure(statistics.R2Adjusted)},
          {"mean_error", Figure(statistics.MeanError)},
          {"rmse", Figure(criteria.Rmse)},
          {"aic", Figure(criteria.Aic)},
          {"aicc", Figure(criteria.Aicc)},
          {"bic", Figure(criteria.Bic)}};
}

// One fitted equation as the JSON report gives it; `bounds` are the request's, by name.
nlohmann::ordered_json FitJson(const TFitResult& r, const std::map<std::string, TParameterBounds>& bounds) {
  // Each per-parameter vector is indexed only where it is long enough; a shorter vector gives
  // null, NaN or false for that parameter.
  nlohmann::ordered_json fit;
  fit["equation"] = r.Equation;
  nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
  const auto& u = r.Uncertainty;
  for (size_t k = 0; k < r.ParamNames.size(); ++k)
    parameters.push_back(ParameterJson(r.ParamNames[k], r.ParamValues[k], k < u.StdError.size() ? u.StdError[k] : std::nullopt,
                                       k < u.Ci95.size() ? u.Ci95[k] : std::nullopt, k < r.Start.size() ? r.Start[k] : NAN,
                                       k < r.ParamFixed.size() && r.ParamFixed[k],
                                       k < r.ParamOnBound.size() && r.ParamOnBound[k], bounds));
  fit["parameters"] = parameters;
  fit["initial_value"] = InitialValueJson(r);
  fit["statistics"] = StatisticsJson(r.Sse, r.Statistics, r.Criteria);
  fit["evaluations"] = r.Evaluations;
  fit["converged"] = r.Converged;
  fit["warnings"] = r.Warnings;
  fit["searched"] = r.Searched;
  return fit;
}

// The report as one JSON object: the main equation's fit, the comparison's under "comparison", and
// the prediction under "prediction".
std::string ReportJson(const TFitReport& report, const std::map<std::string, TParameterBounds>& bounds,
                       const nlohmann::ordered_json* prediction = nullptr) {
  // The main fit's keys stay at the top level, and dump(2) indents by two spaces.
  nlohmann::ordered_json out = FitJson(report.Main, bounds);
  if (report.HasComparison) out["comparison"] = FitJson(report.Comparison, bounds);
  if (prediction) out["prediction"] = *prediction;
  return out.dump(2);
}

// --- predictions ---

double NumberOption(const std::string& option, const std::string& part, const std::string& whole) {
  // Parses one number of an option; the error quotes the part and the whole option text.
  try {
    const auto v = static_cast<double>(TextToReal(part));
    if (std::isfinite(v)) return v;
  } catch (const ConversionError&) {
  }
  throw UsageError(FillText(TranslateText("Cli", "%1: '%2' não é um número ('%3')"), {option, part, whole}));
}

// --predict INICIO:FIM:PASSO, checked whole.
TPredictionSpan PredictionSpanOption(const std::string& text) {
  // Splits at every colon: "0:30:2" gives three parts, while "0:30" and "0:30:2:1" are refused.
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
    parts.push_back(text.substr(start, colon - start));
  parts.push_back(text.substr(start));
  if (parts.size() != 3) throw UsageError(FillText(TranslateText("Cli", "--predict espera INICIO:FIM:PASSO, não '%1'"), {text}));
  TPredictionSpan span{NumberOption("--predict", parts[0], text), NumberOption("--predict", parts[1], text),
                       NumberOption("--predict", parts[2], text)};
  std::vector<double> xs;
  std::string error;
  // The grid is built only to check the span, such as the limit on points, so a bad span is a
  // usage error before any data is read; the points are dropped.
  if (!PredictionGrid(span, xs, error)) throw UsageError("--predict: " + error);
  return span;
}

// The prediction options, checked before any data is read; the span of --reach alone is set after
// the fit.
TPredictionRequest PredictionOptions(const Options& o) {
  // Checked before any data is read. The span of --reach without --predict stays unset here,
  // because it depends on the fitted data.
  TPredictionRequest prediction;
  prediction.PredictionBand = o.predictionBand;
  if (o.reach) {
    std::string level = *o.reach;
    // A leading '+' asks for a rise over y(0): "+2" is two units above y(0), while "2" is the
    // level y = 2.
    prediction.ReachRise = !level.empty() && level[0] == '+';
    if (prediction.ReachRise) level.erase(0, 1);
    try {
      prediction.Reach = static_cast<double>(TextToReal(level));
    } catch (const ConversionError&) {
    }
    // Reach stays empty when the conversion threw, so a bad number and a non-finite one fail
    // alike.
    if (!prediction.Reach || !std::isfinite(*prediction.Reach))
      throw UsageError(FillText(
          TranslateText("Cli", "--reach espera um número (o nível de y) ou +número (a subida sobre y(0)), não '%1'"),
          {*o.reach}));
  }
  if (o.bootstrap) {
    const std::string& text = *o.bootstrap;
    const size_t colon = text.find(':');
    // The count before the colon, or the whole text when there is no colon.
    int n = 0;
    try {
      n = TextToInt(text.substr(0, colon));
    } catch (const ConversionError&) {
    }
    constexpr int kMaxResamples = 100000;
    if (n < 1 || n > kMaxResamples)
      throw UsageError(FillText(TranslateText("Cli", "--bootstrap espera N[:SEMENTE], com N inteiro de 1 a %1, não '%2'"),
                                {IntToText(kMaxResamples), text}));
    prediction.Bootstrap = n;
    if (colon != std::string::npos) {
      const std::string seed = text.substr(colon + 1);
      // The whole seed must parse; an empty seed after the colon, as in "200:", is refused.
      auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), prediction.Seed);
      if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size())
        throw UsageError(FillText(
            TranslateText("Cli", "--bootstrap: a semente deve ser um número inteiro de 0 a 18446744073709551615, não '%1'"),
            {seed}));
    }
  }
  if (o.predict) prediction.Span = PredictionSpanOption(*o.predict);
  return prediction;
}

// The span that --reach alone searches: the data's X range (from time 0 in a differential model) in
// 1000 steps.
TPredictionSpan ReachSpan(const std::vector<double>& xs, bool differential) {
  // The search span: from the smallest x for an algebraic model, from 0 for a differential one, up
  // to the largest x, in 1000 steps. With xs {2, 8, 5}, algebraic gives 2 to 8 in steps of 0.006,
  // differential 0 to 8 in steps of 0.008.
  double lo = differential || xs.empty() ? 0 : xs[0], hi = lo;
  for (double x : xs) {
    if (!differential) lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  // An empty or single-valued range would give a zero step, so the step is then 1.
  return {lo, hi, hi > lo ? (hi - lo) / 1000 : 1};
}

// The prediction asked for on the command line, of a fit that succeeded. The span of --reach alone
// is the data's X range (from time 0 in a differential model) in 1000 steps.
TPredictionResult RunPrediction(const Options& o, TPredictionRequest prediction, const TFitRequest& request,
                                const TFitResult& fit, TFitEngine& engine,
                                const std::optional<TDynamicProfileRequest>& fitted,
                                const std::optional<TDataTable>& predictionProfile,
                                const std::optional<std::pair<TGlobalFitRequest, TGlobalFitReport>>& global,
                                const TPredictionProgress& progress) {
  // Without --predict, the span comes from the fitted data: column 0 (time) for a differential
  // model, the X column otherwise.
  if (!o.predict) {
    std::vector<std::vector<double>> rows;
    std::string error;
    // The data as numbers; the same table was already fitted, so this error is not expected after
    // a fit that succeeded.
    if (!TableToNumbers(request.Data, rows, error)) throw RunError(error);
    const size_t column = fit.IsDifferential ? 0 : static_cast<size_t>(request.XColumn);
    std::vector<double> xs;
    // at() throws rather than read past a short row.
    for (const auto& row : rows) xs.push_back(row.at(column));
    prediction.Span = ReachSpan(xs, fit.IsDifferential);
  }
  // The prediction profile replaces only the fitted profile's data; its profile equation and Y
  // column are kept.
  if (predictionProfile && fitted) {
    TDynamicProfileRequest other = *fitted;
    other.Data = *predictionProfile;
    other.Symbols = request.Symbols.empty() ? DefaultSymbolsFor(static_cast<int>(other.Data.Columns.size()))
                                            : request.Symbols;
    prediction.Profile = std::move(other);
  }
  // The global fit here has a single dataset, so the prediction is of dataset 0.
  if (global) return PredictGlobal(engine, global->first, global->second, 0, prediction, progress);
  return Predict(engine, request, fit, prediction, progress);
}

// A single fit whose profile equation has parameters of its own, as the one-dataset global fit that
// fits them with the equation's: every parameter shared, the request's settings by name. Nothing
// when the profile equation has no parameters of its own (the rates loaded are then the fit's).
std::optional<TGlobalFitRequest> FittedProfileRequest(const TFitRequest& request, const TDynamicProfileRequest& dynamic,
                                                      TFitEngine& engine) {
  // Builds a one-dataset global request from the single fit, then asks for its parameter names
  // twice: with the profile equation and without it. Equal counts mean the profile equation adds
  // no parameters, and the plain fit serves.
  TGlobalFitRequest global;
  global.Equation = request.Equation;
  global.ProfileEquation = dynamic.ProfileEquation;
  global.Symbols = request.Symbols;
  global.XColumn = request.XColumn;
  global.YColumn = request.YColumn;
  TGlobalDataset dataset;
  dataset.Data = request.Data;
  dataset.DynamicProfile = dynamic.Data;
  global.Datasets = {std::move(dataset)};
  std::string error;
  const std::vector<std::string> names = GlobalParameterNames(engine, global, error);
  if (!error.empty()) throw RunError(error);
  TGlobalFitRequest equationOnly = global;
  // Drops the profile equation and its dynamic profile to leave only the equation's own
  // parameters.
  equationOnly.ProfileEquation.clear();
  equationOnly.Datasets[0].DynamicProfile.reset();
  const std::vector<std::string> own = GlobalParameterNames(engine, equationOnly, error);
  if (!error.empty()) throw RunError(error);
  if (names.size() == own.size()) return std::nullopt;
  // One dataset, so every parameter is shared and the report reads like a single fit's.
  global.Shared.insert(names.begin(), names.end());
  // The single fit's starts, fixed parameters, bounds, step, evaluation limit and search mode
  // carry over by name.
  global.StartValues = request.StartValues;
  global.Fixed = request.Fixed;
  global.Bounds = request.Bounds;
  global.IntegrationStep = request.IntegrationStep;
  global.MaxEvaluations = request.MaxEvaluations;
  global.StartSearch = request.StartSearch;
  return global;
}

nlohmann::ordered_json PredictionJson(const Options& o, const TPredictionResult& p) {
  nlohmann::ordered_json out;
  // The bands come from the bootstrap when one was asked for, otherwise from the delta method.
  out["method"] = p.Bootstrap ? "bootstrap" : "delta";
  out["confidence"] = 0.95;
  if (p.Bootstrap) {
    out["bootstrap"] = {{"resamples", p.BootstrapRequested}, {"seed", p.Seed}, {"failed", p.BootstrapFailed}};
  }
  // Points are written only with --predict; the span that --reach alone searches is not output.
  if (o.predict) {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const TPredictionPoint& point : p.Points) {
      nlohmann::ordered_json q;
      q["x"] = Figure(point.X);
      q["y"] = Figure(point.Y);
      q["lower"] = Figure(point.Lower);
      q["upper"] = Figure(point.Upper);
      if (p.HasPredictionBand) {
        q["prediction_lower"] = Figure(point.PredictionLower);
        q["prediction_upper"] = Figure(point.PredictionUpper);
      }
      points.push_back(std::move(q));
    }
    out["points"] = std::move(points);
  }
  if (p.Reach.Requested) {
    nlohmann::ordered_json r;
    // Taken from the option's text: true when --reach began with '+'.
    r["rise"] = o.reach && !o.reach->empty() && (*o.reach)[0] == '+';
    r["level"] = Figure(p.Reach.Level);
    r["reached"] = p.Reach.Reached;
    // Null when the curve never reaches the level.
    r["x"] = p.Reach.Reached ? Figure(p.Reach.X) : nlohmann::ordered_json(nullptr);
    r["ci95"] = p.Reach.Ci95 ? nlohmann::ordered_json::array({Figure(p.Reach.Ci95->first), Figure(p.Reach.Ci95->second)})
                             : nlohmann::ordered_json(nullptr);
    // How many resamples never reached the level, written only with a bootstrap.
    if (p.Bootstrap) r["bootstrap_unreached"] = p.Reach.BootstrapUnreached;
    r["message"] = p.Reach.Message.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(p.Reach.Message);
    out["reach"] = std::move(r);
  }
  out["warnings"] = p.Warnings;
  return out;
}

// The prediction after the report lines; `title`, when given, heads it.
void PrintPrediction(const Options& o, const TPredictionResult& p, const std::string& title = "") {
  std::cout << "\n";
  if (!title.empty()) std::cout << title << "\n";
  if (o.predict) {
    if (p.Bootstrap)
      std::cout << FillText(TranslateText("Cli", "Previsão (faixas de 95% por reamostragem dos resíduos: %1 ajustes, "
                                                 "semente %2, %3 falharam)"),
                            {std::to_string(p.BootstrapRequested), std::to_string(p.Seed), std::to_string(p.BootstrapFailed)})
                << "\n";
    else
      std::cout << TranslateText("Cli", "Previsão (faixas de 95% pelo método delta)") << "\n";
    // Two more columns when the prediction band was asked for.
    std::cout << TranslateText("Cli", "x;y;IC 95% inferior;IC 95% superior")
              << (p.HasPredictionBand ? ";" + TranslateText("Cli", "IP 95% inferior;IP 95% superior") : std::string())
              << "\n";
    for (const TPredictionPoint& point : p.Points) {
      std::cout << RealToText(point.X) << ";" << RealToText(point.Y) << ";" << RealToText(point.Lower) << ";"
                << RealToText(point.Upper);
      if (p.HasPredictionBand) std::cout << ";" << RealToText(point.PredictionLower) << ";" << RealToText(point.PredictionUpper);
      std::cout << "\n";
    }
  }
  if (p.Reach.Requested) {
    if (o.predict) std::cout << "\n";
    // An unreached level prints only the reason and ends the output there.
    if (!p.Reach.Reached) {
      std::cout << p.Reach.Message << "\n";
      return;
    }
    std::cout << FillText(TranslateText("Cli", "Tempo até y = %1: %2"), {RealToText(p.Reach.Level), RealToText(p.Reach.X)});
    if (p.Reach.Ci95)
      std::cout << FillText(p.Bootstrap ? TranslateText("Cli", " (IC 95%: %1 a %2, por reamostragem)")
                                        : TranslateText("Cli", " (IC 95%: %1 a %2)"),
                            {RealToText(p.Reach.Ci95->first), RealToText(p.Reach.Ci95->second)});
    std::cout << "\n";
    // A message beside a reached level follows its line.
    if (!p.Reach.Message.empty()) std::cout << p.Reach.Message << "\n";
  }
}

// Pads a text with blanks to `width` characters (not bytes).
std::string Padded(const std::string& text, size_t width) {
  // Counts UTF-8 characters, so "°" adds one column, not two; a text already at least as wide
  // comes back unchanged.
  const size_t count = utf8::CharCount(text);
  return count >= width ? text : text + std::string(width - count, ' ');
}

// --list-profiles and --list-equations: the stored items as a table or a JSON array.
int PrintList(ProfileSource& store, bool profiles, bool json) {
  // Both lists are raw "id|name|rest" items, split below into columns.
  const std::vector<std::string> items = profiles ? store.ProfileItems() : store.EquationItems();
  std::vector<std::vector<std::string>> rows;
  for (const std::string& item : items) {
    // "id|name|colcount-rowcount" or "id|name|equation"; an equation may hold "|" itself.
    const size_t bar1 = item.find('|'), bar2 = item.find('|', bar1 + 1);
    std::vector<std::string> row = {item.substr(0, bar1), item.substr(bar1 + 1, bar2 - bar1 - 1)};
    const std::string rest = bar2 == std::string::npos ? "" : item.substr(bar2 + 1);
    if (profiles) {
      const size_t dash = rest.find('-');
      row.push_back(rest.substr(0, dash));
      row.push_back(dash == std::string::npos ? "" : rest.substr(dash + 1));
    } else {
      row.push_back(rest);
    }
    rows.push_back(std::move(row));
  }
  if (json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& row : rows) {
      nlohmann::ordered_json entry;
      // The id and counts become JSON numbers; stoll throws on text that is not a number.
      entry["id"] = std::stoll(row[0]);
      entry["name"] = row[1];
      if (profiles) {
        entry["columns"] = std::stoll(row[2]);
        entry["rows"] = std::stoll(row[3]);
      } else {
        entry["equation"] = row[2];
      }
      list.push_back(entry);
    }
    std::cout << list.dump(2) << "\n";
    return 0;
  }
  std::vector<std::string> header = profiles ? std::vector<std::string>{"id", TranslateText("Cli", "nome"), TranslateText("Cli", "colunas"), TranslateText("Cli", "linhas")}
                                             : std::vector<std::string>{"id", TranslateText("Cli", "nome"), TranslateText("Cli", "equação")};
  // Each column is as wide as its widest cell or caption, counted in characters.
  std::vector<size_t> widths(header.size());
  for (size_t c = 0; c < header.size(); ++c) {
    widths[c] = utf8::CharCount(header[c]);
    for (const auto& row : rows) widths[c] = std::max(widths[c], utf8::CharCount(row[c]));
  }
  auto print = [&](const std::vector<std::string>& row) {
    std::string line;
    // Two blanks between columns, and the last column is not padded, so no line ends in blanks.
    for (size_t c = 0; c < row.size(); ++c) line += c + 1 < row.size() ? Padded(row[c], widths[c]) + "  " : row[c];
    std::cout << line << "\n";
  };
  print(header);
  for (const auto& row : rows) print(row);
  return 0;
}

// The failed status in the plain message; any status not named here reads as "ajuste falhou".
std::string StatusWord(TFitStatus s) {
  switch (s) {
    case TFitStatus::Refused: return TranslateText("Cli", "ajuste recusado");
    case TFitStatus::Cancelled: return TranslateText("Cli", "ajuste cancelado");
    default: return TranslateText("Cli", "ajuste falhou");
  }
}

// The exit status of one fit: 1 not fitted, 3 stopped at the evaluation limit, 4 warnings, 0 clean.
int FitExitCode(TFitStatus status, bool converged, bool warnings) {
  if (status != TFitStatus::Ok) return 1;
  if (!converged) return 3;
  return warnings ? 4 : 0;
}

// The worse of two exit statuses: 1 before 3 before 4 before 0.
int WorseExitCode(int a, int b) {
  // Ranks 1 above 3, 3 above 4, and 4 above everything else; on a tie the first is kept.
  // WorseExitCode(4, 3) is 3.
  auto rank = [](int code) { return code == 1 ? 3 : code == 3 ? 2 : code == 4 ? 1 : 0; };
  return rank(b) > rank(a) ? b : a;
}

// The status of one fit of a batch in the CSV table.
std::string StatusName(TFitStatus s) {
  switch (s) {
    case TFitStatus::Ok: return TranslateText("Cli", "ok");
    case TFitStatus::Refused: return TranslateText("Cli", "recusado");
    case TFitStatus::Cancelled: return TranslateText("Cli", "cancelado");
    default: return TranslateText("Cli", "falhou");
  }
}

// The status of one fit of a batch in the JSON output.
const char* StatusKey(TFitStatus s) {
  // Untranslated keys, so the JSON reads the same in either language.
  switch (s) {
    case TFitStatus::Ok: return "ok";
    case TFitStatus::Refused: return "refused";
    case TFitStatus::Cancelled: return "cancelled";
    default: return "failed";
  }
}

// A profile of a batch: loaded, or why it could not be.
struct BatchSource {
  TBatchProfile Profile;
  // Empty for a stored profile; it decides whether outputs name the file or the profile.
  std::string File;   // the CSV file, for files
  // Set when the source could not be read, or its columns did not serve; such a source gets a
  // refused row and is not fitted.
  std::string Error;  // set when the profile or file could not be read
};

// The fits of a batch: one equation with the request's settings fitted to every source in turn.
int RunBatchFits(const Options& o, const TFitRequest& settings, TFitEngine& engine, ProfileSource& store,
                 TConsoleProgress& progress) {
  // Reads every source, fits the readable ones in one batch, and lays out one row per source in
  // command-line order, so that a source that fails never stops the others.
  std::vector<BatchSource> sources;
  // Reading many files or profiles may take long too.
  auto reading = [&progress](size_t done, size_t count) {
    progress.Stage(FillText(TranslateText("Cli", "%1 de %2 perfis lidos"), {std::to_string(done), std::to_string(count)}));
    StopIfInterrupted();
  };
  if (o.allProfiles) {
    const std::vector<std::string> items = store.ProfileItems();
    for (const std::string& item : items) {
      reading(sources.size(), items.size());
      const size_t bar1 = item.find('|');
      BatchSource source;
      try {
        // Loaded by the item's id, so duplicate names among the stored profiles do not matter.
        source.Profile = store.LoadNamed(item.substr(0, bar1));
      } catch (const std::exception& e) {
        const size_t bar2 = item.find('|', bar1 + 1);
        // The row of an unreadable profile still gets its name and id, taken from the item.
        source.Profile.Name = item.substr(bar1 + 1, bar2 - bar1 - 1);
        source.Profile.Id = ProfileId(item.substr(0, bar1));
        source.Error = e.what();
      }
      sources.push_back(std::move(source));
    }
  } else {
    // The 1-based place of the source on the command line; it becomes the id of a CSV file, while
    // an unreadable stored profile gets -1.
    std::int64_t position = 0;
    for (const Source& given : o.sources) {
      reading(sources.size(), o.sources.size());
      ++position;
      BatchSource source;
      try {
        if (given.Csv) {
          source.File = given.Value;
          source.Profile = TBatchProfile{given.Value, position, LoadCsv(given.Value), std::nullopt};
        } else {
          source.Profile = store.LoadNamed(given.Value);
        }
      } catch (const std::exception& e) {
        source.File = given.Csv ? given.Value : "";
        source.Profile.Name = given.Value;
        source.Profile.Id = given.Csv ? position : -1;
        source.Error = e.what();
      }
      sources.push_back(std::move(source));
    }
  }
  // Only --all-profiles on an empty store gets here, because ParseOptions needs at least one
  // source otherwise.
  if (sources.empty()) throw RunError(TranslateText("Cli", "não há perfis guardados a ajustar"));

  // Each profile's symbols and weight column, from its own captions; a profile whose columns do not
  // serve gets its row, like any other that cannot be fitted.
  TBatchRequest request;
  request.Settings = settings;
  std::vector<size_t> fitted;
  for (size_t i = 0; i < sources.size(); ++i) {
    BatchSource& source = sources[i];
    if (!source.Error.empty()) continue;
    try {
      // Whichever of the two weight options was given, since ParseOptions allows at most one.
      const std::optional<std::string>& weights = o.weights ? o.weights : o.weightsSe;
      if (weights)
        source.Profile.WeightColumn =
            WeightColumnOf(o.weights ? "--weights" : "--weights-se", *weights, source.Profile.Data);
      // Only the count is checked per profile; the symbols themselves were checked once in Run.
      if (o.symbols && static_cast<int>(SplitList(*o.symbols).size()) != static_cast<int>(source.Profile.Data.Columns.size()))
        throw RunError(FillText(TranslateText("Cli", "--symbols dá %1 símbolos, mas os dados têm %2 colunas"),
                                {IntToText(int64_t(SplitList(*o.symbols).size())),
                                 IntToText(int64_t(source.Profile.Data.Columns.size()))}));
    } catch (const std::exception& e) {
      source.Error = e.what();
      continue;
    }
    // The profile is copied into the request, and the source's own table is emptied, so one copy
    // is held during the batch.
    request.Profiles.push_back(source.Profile);
    source.Profile.Data = TDataTable{};
    fitted.push_back(i);
  }
  TBatchResult result = RunBatch(engine, request, progress.ForBatch());
  // Frees the tables once fitted.
  request.Profiles.clear();
  StopIfInterrupted();

  // Every source's row in the command line's order, the unread ones included.
  std::vector<TBatchRow> rows(sources.size());
  // Every row starts as refused with the source's error; the fitted ones are overwritten next. Row
  // k of the result is taken as the row of request.Profiles[k], whose source index is fitted[k].
  for (size_t i = 0; i < sources.size(); ++i) {
    rows[i].Name = sources[i].Profile.Name;
    rows[i].Id = sources[i].Profile.Id;
    rows[i].Status = TFitStatus::Refused;
    rows[i].Message = sources[i].Error;
  }
  for (size_t k = 0; k < fitted.size(); ++k) rows[fitted[k]] = std::move(result.Rows[k]);

  int exitCode = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TBatchRow& row = rows[i];
    // A file is named by its path, and a stored profile as "name (id)".
    const std::string who = sources[i].File.empty() ? row.Name + " (" + IntToText(row.Id) + ")" : sources[i].File;
    for (const std::string& warning : row.Warnings)
      std::cerr << "parvela-fit: " << who << ": " << FillText(TranslateText("Cli", "aviso: %1"), {warning}) << "\n";
    if (row.Status != TFitStatus::Ok)
      std::cerr << "parvela-fit: " << who << ": " << StatusWord(row.Status) << ": " << row.Message << "\n";
    else if (!row.Converged)
      std::cerr << "parvela-fit: " << who << ": " << TranslateText("Cli", "o ajuste não convergiu: parou no limite de avaliações")
                << "\n";
    // The batch exits with the worst exit status of its fits.
    exitCode = WorseExitCode(exitCode, FitExitCode(row.Status, row.Converged, !row.Warnings.empty()));
  }

  if (o.json) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < rows.size(); ++i) {
      const TBatchRow& row = rows[i];
      nlohmann::ordered_json entry;
      if (sources[i].File.empty())
        entry["profile"] = {{"name", row.Name}, {"id", row.Id}};
      else
        entry["file"] = sources[i].File;
      entry["status"] = StatusKey(row.Status);
      if (row.Status == TFitStatus::Ok) {
        // The fit's keys follow the source and status keys in the same object.
        const nlohmann::ordered_json fit = FitJson(row.Report.Main, settings.Bounds);
        for (const auto& [key, value] : fit.items()) entry[key] = value;
      } else {
        entry["error"] = row.Message;
      }
      list.push_back(std::move(entry));
    }
    std::cout << list.dump(2) << "\n";
    return exitCode;
  }

  // The plain output: a CSV table, one row per profile. The parameter columns follow the first
  // profile fitted; every profile fits the same equation.
  std::vector<std::string> names;
  // The parameter columns come from the first profile fitted; with none fitted, the table has no
  // parameter columns.
  for (const TBatchRow& row : rows)
    if (row.Status == TFitStatus::Ok) {
      names = row.ParamNames;
      break;
    }
  // The words follow the language; the standard errors' captions are those of the results stored
  // as a profile ("EP mu"), which a later fit names as its weight column, in either language.
  std::vector<std::string> header = {TranslateText("Cli", "Perfil"), "Id"};
  for (const std::string& name : names) {
    header.push_back(name);
    header.push_back(BatchStdErrorCaption(name));
  }
  for (const std::string& caption : {std::string("R²"), std::string("RMSE"), std::string("AICc"), TranslateText("Cli", "Convergiu"),
                                     TranslateText("Cli", "Situação"), TranslateText("Cli", "Avisos")})
    header.push_back(caption);
  // One more row and column than the cells: row 0 holds the captions and column 0 stays empty, as
  // LoadCsv skips it when reading.
  TextTable table(static_cast<int>(rows.size()) + 1, static_cast<int>(header.size()) + 1);
  for (size_t c = 0; c < header.size(); ++c) table.SetCell(0, static_cast<int>(c) + 1, header[c]);
  for (size_t i = 0; i < rows.size(); ++i) {
    const TBatchRow& row = rows[i];
    std::vector<std::string> cells = {row.Name, IntToText(row.Id)};
    for (const std::string& name : names) {
      // A parameter missing from a row leaves both its cells empty.
      const auto it = std::find(row.ParamNames.begin(), row.ParamNames.end(), name);
      const auto k = static_cast<size_t>(it - row.ParamNames.begin());
      const bool has = row.Status == TFitStatus::Ok && it != row.ParamNames.end();
      cells.push_back(has ? RealToText(row.ParamValues[k]) : "");
      cells.push_back(has && row.StdError[k] ? RealToText(*row.StdError[k]) : "");
    }
    const bool ok = row.Status == TFitStatus::Ok;
    cells.push_back(ok ? StatisticText(row.R2) : "");
    cells.push_back(ok ? StatisticText(row.Rmse) : "");
    cells.push_back(ok ? StatisticText(row.Aicc) : "");
    cells.push_back(ok && row.Converged ? TranslateText("Cli", "sim") : TranslateText("Cli", "não"));
    cells.push_back(StatusName(row.Status));
    // A failure's message first, then the warnings, all joined by " | " in one cell.
    std::string notes = ok ? "" : row.Message;
    for (const std::string& warning : row.Warnings) notes += (notes.empty() ? "" : " | ") + warning;
    cells.push_back(notes);
    for (size_t c = 0; c < cells.size(); ++c) table.SetCell(static_cast<int>(i) + 1, static_cast<int>(c) + 1, cells[c]);
  }
  std::cout << FormatCsv(table);
  return exitCode;
}

// --max-evaluations, or 0 when not given.
int MaxEvaluationsOption(const Options& o) {
  // 0 means not given; help says the default limit is then 2000 per parameter + 1.
  if (!o.maxEvaluations) return 0;
  int n = 0;
  try {
    n = TextToInt(*o.maxEvaluations);
  } catch (const ConversionError&) {
  }
  if (n < 1) throw UsageError(FillText(TranslateText("Cli", "--max-evaluations espera um número inteiro positivo, não '%1'"), {*o.maxEvaluations}));
  return n;
}

// --- global fits from a plan ---

// A dataset's column named by the plan: its number, or the column with that caption.
int PlanColumn(const TPlan& plan, const TPlanColumn& column, const TGlobalDataset& dataset) {
  // An index given by the plan is used as is; a caption must equal a caption of this dataset, and
  // the error cites the plan's line.
  if (column.Index) return *column.Index;
  std::string known;
  for (size_t c = 0; c < dataset.Data.Columns.size(); ++c) {
    if (dataset.Data.Columns[c] == column.Caption) return static_cast<int>(c);
    known += (c ? ", " : "") + dataset.Data.Columns[c];
  }
  throw RunError(FillText(TranslateText("Cli", "%1: o conjunto de dados '%2' não tem coluna chamada '%3' (colunas: %4)"),
                          {plan.Place(column.Line), dataset.Name, column.Caption, known}));
}

// Datasets that would share a name (two read from one file, or given one name) are told apart by
// their source and number, "a [pl.csv #2]", so that every output and --dataset name each one.
void DistinctDatasetNames(const TPlan& plan, TGlobalFitRequest& request) {
  // Counts each name first, so only names used twice or more change. Two datasets from "pl.csv"
  // become "pl.csv [#1]" and "pl.csv [#2]"; one named "a" from pl.csv, if "a" is used again,
  // becomes "a [pl.csv #2]".
  std::map<std::string, int> uses;
  for (const TGlobalDataset& dataset : request.Datasets) ++uses[dataset.Name];
  for (size_t k = 0; k < request.Datasets.size(); ++k) {
    std::string& name = request.Datasets[k].Name;
    if (uses[name] < 2) continue;
    const TPlanDataset& given = plan.Datasets[k];
    const std::string source = given.Csv.empty() ? given.Profile : given.CsvAsWritten;
    const std::string number = "#" + std::to_string(k + 1);
    name += " [" + (source == name ? number : source + " " + number) + "]";
  }
}

// The request of a plan: its datasets read (CSV files and stored profiles), the columns found by
// caption in each, and the parameter settings as the plan gives them.
TGlobalFitRequest PlanRequest(const TPlan& plan, ProfileSource& store, TActionInterpreter& interpreter,
                              TConsoleProgress& progress) {
  // Reads each dataset of the plan in order, then resolves the column captions and copies the
  // parameter settings; any read error stops the whole plan.
  TGlobalFitRequest request;
  request.Equation = plan.Equation;
  request.ProfileEquation = plan.ProfileEquation;
  for (size_t k = 0; k < plan.Datasets.size(); ++k) {
    // Progress and a SIGINT check before each dataset, counted from 0 of n.
    progress.Stage(FillText(TranslateText("Cli", "%1 de %2 conjuntos de dados lidos"),
                            {std::to_string(k), std::to_string(plan.Datasets.size())}));
    StopIfInterrupted();
    const TPlanDataset& given = plan.Datasets[k];
    TGlobalDataset dataset;
    try {
      if (!given.Csv.empty()) {
        dataset.Data = LoadCsv(given.Csv);
        dataset.Name = given.CsvAsWritten;
      } else {
        TBatchProfile stored = store.LoadNamed(given.Profile);
        dataset.Data = std::move(stored.Data);
        dataset.Name = stored.Name;
      }
      if (!given.DynamicCsv.empty()) dataset.DynamicProfile = LoadCsv(given.DynamicCsv);
      // Were both dynamic sources set, the stored profile, read second, would be the one kept.
      if (!given.DynamicProfile.empty()) dataset.DynamicProfile = store.Load(given.DynamicProfile);
    } catch (const std::exception& e) {
      // The error names the plan's line and the dataset's 1-based number.
      throw RunError(FillText(TranslateText("Cli", "%1: conjunto de dados %2: %3"),
                              {plan.Place(given.Line), IntToText(int64_t(k + 1)), e.what()}));
    }
    // A name given in the plan replaces the file's or the stored profile's name.
    if (!given.Name.empty()) dataset.Name = given.Name;
    request.Datasets.push_back(std::move(dataset));
  }
  // Names are made distinct before the column checks, so their errors tell the datasets apart.
  DistinctDatasetNames(plan, request);
  // A caption may stand at another place in each dataset; the fit takes one column for all.
  for (auto [column, field] : {std::pair{&plan.XColumn, &request.XColumn}, {&plan.YColumn, &request.YColumn}}) {
    // Without a column in the plan, the request's default column stays.
    if (!*column) continue;
    *field = PlanColumn(plan, **column, request.Datasets[0]);
    for (const TGlobalDataset& dataset : request.Datasets)
      if (PlanColumn(plan, **column, dataset) != *field)
        throw RunError(FillText(TranslateText("Cli", "%1: a coluna '%2' não está no mesmo lugar em todos os conjuntos de "
                                                     "dados ('%3' a tem na coluna %4, '%5' na coluna %6)"),
                                {plan.Place((*column)->Line), (*column)->Caption, request.Datasets[0].Name,
                                 IntToText(*field + 1), dataset.Name, IntToText(PlanColumn(plan, **column, dataset) + 1)}));
  }
  // Every plan symbol must pass the same check as --symbols; the error cites the plan's symbols
  // line.
  for (const std::string& symbol : plan.Symbols)
    if (!IsSymbol(symbol, interpreter))
      throw RunError(FillText(TranslateText("Cli", "%1: '%2' não serve de símbolo (letras minúsculas, algarismos e _, sem "
                                                   "ser nome de função)"),
                              {plan.Place(plan.SymbolsLine), symbol}));
  request.Symbols = plan.Symbols;
  request.Shared = plan.Shared;
  request.StartValues = plan.Start;
  request.LocalStartValues = plan.LocalStart;
  request.Fixed = plan.Fixed;
  request.Bounds = plan.Bounds;
  request.LinearRates = plan.LinearRates;
  // Without a step in the plan, the request's default step stays.
  if (plan.Step) request.IntegrationStep = *plan.Step;
  return request;
}

// Refuses, with its line, a name of the plan that neither equation has.
void CheckPlanNames(const TPlan& plan, TFitEngine& engine, const TGlobalFitRequest& request) {
  std::string error;
  const std::vector<std::string> names = GlobalParameterNames(engine, request, error);
  if (!error.empty()) throw RunError(FillText(TranslateText("Cli", "%1: %2"), {plan.File, error}));
  std::string known;
  for (const std::string& name : names) known += (known.empty() ? "" : ", ") + name;
  for (const auto& [name, line] : plan.NameLines)
    if (std::find(names.begin(), names.end(), name) == names.end())
      throw RunError(FillText(TranslateText("Cli", "%1: '%2' não é parâmetro da equação nem da equação do perfil "
                                                   "(parâmetros: %3)"),
                              {plan.Place(line), name, known}));
}

// The start a value of the fitted vector was given: the dataset's own, the plan's, or 1.0.
double GivenStart(const TGlobalFitRequest& request, const TGlobalParameter& p) {
  // A local parameter takes its dataset's own start when one is given for that index: with
  // LocalStartValues {"x0": [0.1, 0.2]}, dataset 1 starts at 0.2. Otherwise the plan's start, then
  // 1.0.
  if (auto local = request.LocalStartValues.find(p.Name); local != request.LocalStartValues.end() && p.Dataset >= 0 &&
                                                            static_cast<size_t>(p.Dataset) < local->second.size())
    return local->second[static_cast<size_t>(p.Dataset)];
  if (auto start = request.StartValues.find(p.Name); start != request.StartValues.end()) return start->second;
  return 1.0;
}

// A global parameter in the single fit's JSON form, with the start it was given.
nlohmann::ordered_json GlobalParameterJson(const TGlobalFitRequest& request, const TGlobalParameter& p) {
  return ParameterJson(p.Name, p.Value, p.StdError, p.Ci95, GivenStart(request, p), p.Fixed, p.OnBound, request.Bounds);
}

// The value line and the standard-error line of a parameter, as a single fit's report writes them.
std::pair<std::string, std::string> GlobalParameterLines(const TGlobalParameter& p) {
  // The same pair of lines a single fit's report writes for one parameter.
  return {p.Name + " = " + RealToText(p.Value), ParameterErrorLine(p.Name, p.Fixed, p.OnBound, p.StdError, p.Ci95)};
}

// All value lines first, then all error lines, as a single fit's report writes them.
void PrintParameters(const std::vector<TGlobalParameter>& parameters) {
  std::vector<std::string> errors;
  for (const TGlobalParameter& p : parameters) {
    auto [value, error] = GlobalParameterLines(p);
    std::cout << value << "\n";
    errors.push_back(error);
  }
  for (const std::string& error : errors) std::cout << error << "\n";
}

// The plain report of a global fit: the equations, the shared parameters once, each dataset's local
// parameters and figures, then the figures of the whole fit, whether it converged and the warnings.
void PrintGlobalReport(const TGlobalFitRequest& request, const TGlobalFitReport& report) {
  std::cout << request.Equation << "\n";
  if (!request.ProfileEquation.empty()) std::cout << request.ProfileEquation << "\n";
  std::cout << "\n" << TranslateText("Cli", "Parâmetros compartilhados") << "\n";
  // An explicit "(none)" keeps the section from looking cut off.
  if (report.Shared.empty()) std::cout << TranslateText("Cli", "(nenhum)") << "\n";
  PrintParameters(report.Shared);
  for (size_t k = 0; k < report.Datasets.size(); ++k) {
    const TGlobalDatasetResult& d = report.Datasets[k];
    std::cout << "\n" << FillText(TranslateText("Cli", "Conjunto de dados %1: %2"), {IntToText(int64_t(k + 1)), d.Name}) << "\n";
    PrintParameters(d.Local);
    // The dataset's view as a single fit, which gives y(0) for a differential model.
    if (const std::optional<TInitialValue> initial = InitialValue(SingleFitReport(request, report, static_cast<int>(k)).Main))
      std::cout << InitialValueLine(*initial) << "\n";
    std::cout << "R² = " << StatisticText(d.Statistics.R2) << "\n"
              << "RMSE = " << StatisticText(d.Criteria.Rmse) << "\n"
              << "AICc = " << StatisticText(d.Criteria.Aicc) << "\n"
              << FillText(TranslateText("Cli", "Linhas = %1"), {IntToText(d.Rows)}) << "\n";
  }
  // The figures of the whole fit, over all datasets' rows together.
  std::cout << "\n" << TranslateText("Cli", "Ajuste global") << "\n"
            << "R² = " << StatisticText(report.Statistics.R2) << "\n"
            << TranslateText("Fitting", "R² (Ajustado)") << " = " << StatisticText(report.Statistics.R2Adjusted) << "\n"
            << TranslateText("Fitting", "Erro Medio") << " = " << StatisticText(report.Statistics.MeanError) << "\n"
            << TranslateText("Fitting", "Soma dos quadrados") << " = " << RealToText(report.Sse) << "\n"
            << "RMSE = " << StatisticText(report.Criteria.Rmse) << "\n"
            << "AIC = " << StatisticText(report.Criteria.Aic) << "\n"
            << "AICc = " << StatisticText(report.Criteria.Aicc) << "\n"
            << "BIC = " << StatisticText(report.Criteria.Bic) << "\n"
            << FillText(TranslateText("Cli", "Linhas = %1"), {IntToText(report.Rows)}) << "\n"
            << FillText(TranslateText("Cli", "Convergiu = %1"),
                        {report.Converged ? TranslateText("Cli", "sim") : TranslateText("Cli", "não")})
            << "\n";
  for (const std::string& warning : report.Warnings)
    std::cout << FillText(TranslateText("Fitting", "Aviso: %1"), {warning}) << "\n";
}

// The global report as one JSON object; `predictions` (one per dataset, null where none was made)
// go into each dataset's object.
nlohmann::ordered_json GlobalReportJson(const TGlobalFitRequest& request, const TGlobalFitReport& report,
                                        const std::vector<nlohmann::ordered_json>& predictions) {
  // The global report as one JSON object: the shared parameters once, each dataset's object with
  // its local parameters, figures and any prediction, then the whole fit's figures.
  nlohmann::ordered_json out;
  out["equation"] = request.Equation;
  out["profile_equation"] = request.ProfileEquation.empty() ? nlohmann::ordered_json(nullptr)
                                                            : nlohmann::ordered_json(request.ProfileEquation);
  nlohmann::ordered_json shared = nlohmann::ordered_json::array();
  for (const TGlobalParameter& p : report.Shared) shared.push_back(GlobalParameterJson(request, p));
  out["shared"] = std::move(shared);
  nlohmann::ordered_json datasets = nlohmann::ordered_json::array();
  for (size_t k = 0; k < report.Datasets.size(); ++k) {
    const TGlobalDatasetResult& d = report.Datasets[k];
    nlohmann::ordered_json entry;
    entry["name"] = d.Name;
    nlohmann::ordered_json parameters = nlohmann::ordered_json::array();
    for (const TGlobalParameter& p : d.Local) parameters.push_back(GlobalParameterJson(request, p));
    entry["parameters"] = std::move(parameters);
    entry["initial_value"] = InitialValueJson(SingleFitReport(request, report, static_cast<int>(k)).Main);
    entry["statistics"] = StatisticsJson(d.Sse, d.Statistics, d.Criteria);
    entry["statistics"]["rows"] = d.Rows;
    // A null prediction, or one missing past the end of the list, adds no key.
    if (k < predictions.size() && !predictions[k].is_null()) entry["prediction"] = predictions[k];
    datasets.push_back(std::move(entry));
  }
  out["datasets"] = std::move(datasets);
  out["statistics"] = StatisticsJson(report.Sse, report.Statistics, report.Criteria);
  out["statistics"]["rows"] = report.Rows;
  out["evaluations"] = report.Evaluations;
  out["converged"] = report.Converged;
  out["warnings"] = report.Warnings;
  out["searched"] = report.Searched;
  return out;
}

// The datasets --dataset chooses (a number from 1 or a name), or all of them.
std::vector<int> PredictedDatasets(const Options& o, const TGlobalFitRequest& request) {
  // Picks the datasets to predict: every one without --dataset; otherwise one, by name or by its
  // 1-based number.
  std::vector<int> chosen;
  if (!o.dataset) {
    for (size_t k = 0; k < request.Datasets.size(); ++k) chosen.push_back(static_cast<int>(k));
    return chosen;
  }
  std::string known;
  for (size_t k = 0; k < request.Datasets.size(); ++k) {
    if (request.Datasets[k].Name == *o.dataset) chosen.push_back(static_cast<int>(k));
    known += "\n  " + IntToText(int64_t(k + 1)) + ": " + request.Datasets[k].Name;
  }
  // The number is tried only when no name matched, so a dataset named "2" wins over dataset number
  // 2.
  if (chosen.empty() && !o.dataset->empty() && o.dataset->find_first_not_of("0123456789") == std::string::npos) {
    int k = 0;
    try {
      k = TextToInt(*o.dataset);
    } catch (const ConversionError&) {
    }
    if (k >= 1 && static_cast<size_t>(k) <= request.Datasets.size()) chosen.push_back(k - 1);
  }
  // Exactly one dataset must be chosen; both no match and a name shared by several datasets are
  // errors.
  if (chosen.size() == 1) return chosen;
  throw RunError(FillText(chosen.empty() ? TranslateText("Cli", "--dataset: o plano não tem conjunto de dados '%1'; conjuntos:%2")
                                         : TranslateText("Cli", "--dataset: há vários conjuntos de dados chamados '%1'; dê o número:%2"),
                          {*o.dataset, known}));
}

// parvela-fit --plan: reads the plan, fits its datasets together and writes the report, with the
// predictions asked for on the command line.
int RunPlan(const Options& o, TFitEngine& engine, TActionInterpreter& interpreter, ProfileSource& store,
            TConsoleProgress& progress) {
  // The options are checked before the plan is read, so usage errors come first.
  const TPredictionRequest predictionOptions = PredictionOptions(o);
  const int maxEvaluations = MaxEvaluationsOption(o);
  const TPlan plan = ReadPlanFile(*o.plan);
  TGlobalFitRequest request = PlanRequest(plan, store, interpreter, progress);
  request.MaxEvaluations = maxEvaluations;
  if (o.search) request.StartSearch = TFitRequest::TStartSearch::Always;
  if (o.noSearch) request.StartSearch = TFitRequest::TStartSearch::Never;
  // Names are checked before the fit, so a mistyped name fails at once.
  CheckPlanNames(plan, engine, request);
  if ((o.predictionProfile || o.predictionCsv) && request.ProfileEquation.empty())
    throw UsageError(TranslateText("Cli", "--prediction-profile e --prediction-csv precisam de 'profile_equation' no plano"));
  const bool predicts = o.predict || o.reach;
  // --dataset is resolved before the fit, so a bad choice fails without waiting for the fit.
  const std::vector<int> predicted = predicts ? PredictedDatasets(o, request) : std::vector<int>{};
  std::optional<TDataTable> predictionProfile;
  // Read before the fit, so a missing profile stops the run at once.
  if (o.predictionProfile) predictionProfile = store.Load(*o.predictionProfile);
  if (o.predictionCsv) predictionProfile = LoadCsv(*o.predictionCsv);

  const TGlobalFitReport report = RunGlobalFit(
      engine, request,
      progress.ForFit(FillText(TranslateText("Cli", "ajuste global de %1 conjuntos de dados"),
                               {std::to_string(request.Datasets.size())})));
  StopIfInterrupted();
  // A failed fit writes nothing to standard output and exits with 1.
  if (report.Status != TFitStatus::Ok) {
    std::cerr << "parvela-fit: " << StatusWord(report.Status) << ": " << report.Error << "\n";
    return 1;
  }

  // Each chosen dataset's prediction; the first that cannot be made ends the run after the report.
  std::vector<std::optional<TPredictionResult>> predictions(report.Datasets.size());
  std::string predictionError;
  for (int k : predicted) {
    TPredictionRequest prediction = predictionOptions;
    // Each dataset's --reach span comes from that dataset's own X values.
    if (!o.predict) prediction.Span = ReachSpan(report.Datasets[static_cast<size_t>(k)].X, report.IsDifferential);
    if (predictionProfile) {
      TDynamicProfileRequest other;
      other.Data = *predictionProfile;
      other.ProfileEquation = request.ProfileEquation;
      other.Symbols = request.Symbols.empty() ? DefaultSymbolsFor(static_cast<int>(other.Data.Columns.size())) : request.Symbols;
      other.YColumn = request.YColumn;
      prediction.Profile = std::move(other);
    }
    predictions[static_cast<size_t>(k)] = PredictGlobal(engine, request, report, k, prediction, progress.ForPrediction());
    StopIfInterrupted();
    // Only the first failed prediction is kept for the error; the others still run and the report
    // is still written.
    if (!predictions[static_cast<size_t>(k)]->Ok && predictionError.empty())
      predictionError = FillText(TranslateText("Cli", "previsão do conjunto de dados %1 (%2): %3"),
                                 {IntToText(int64_t(k + 1)), report.Datasets[static_cast<size_t>(k)].Name,
                                  predictions[static_cast<size_t>(k)]->Error});
  }

  // Only successful predictions go into the report; the failed ones are reported after the output.
  if (o.json) {
    std::vector<nlohmann::ordered_json> predictionJson(report.Datasets.size());
    for (size_t k = 0; k < predictions.size(); ++k)
      if (predictions[k] && predictions[k]->Ok) predictionJson[k] = PredictionJson(o, *predictions[k]);
    std::cout << GlobalReportJson(request, report, predictionJson).dump(2) << "\n";
  } else {
    PrintGlobalReport(request, report);
    for (size_t k = 0; k < predictions.size(); ++k)
      if (predictions[k] && predictions[k]->Ok)
        PrintPrediction(o, *predictions[k],
                        FillText(TranslateText("Cli", "Conjunto de dados %1: %2"),
                                 {IntToText(int64_t(k + 1)), report.Datasets[k].Name}));
  }
  // Flushed before the warnings, so they follow the report when both streams go to one terminal.
  std::cout.flush();
  for (const std::string& warning : report.Warnings)
    std::cerr << "parvela-fit: " << FillText(TranslateText("Cli", "aviso: %1"), {warning}) << "\n";
  for (size_t k = 0; k < predictions.size(); ++k)
    if (predictions[k])
      for (const std::string& warning : predictions[k]->Warnings)
        std::cerr << "parvela-fit: " << report.Datasets[k].Name << ": "
                  << FillText(TranslateText("Cli", "aviso da previsão: %1"), {warning}) << "\n";
  // A failed prediction makes the exit status 1, after the report and the other predictions were
  // written.
  if (!predictionError.empty()) {
    std::cerr << "parvela-fit: " << predictionError << "\n";
    return 1;
  }
  if (!report.Converged) {
    std::cerr << "parvela-fit: " << TranslateText("Cli", "o ajuste não convergiu: parou no limite de avaliações") << "\n";
    return 3;
  }
  // A converged global fit with any warning exits with 4.
  return report.Warnings.empty() ? 0 : 4;
}

// Parses the options, answers help, version and the listings, then runs a plan, a batch or a
// single fit with its comparison, prediction and result file; returns the exit status.
int Run(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  if (o.help) {
    // The help, then the usage text with the exit codes.
    std::cout << TranslateText("Cli", kHelp) << "\n" << TranslateText("Cli", kUsage);
    return 0;
  }
  if (o.version) {
    std::cout << "parvela-fit " << PARVELA_VERSION << "\n";
    return 0;
  }
  ConsoleHost host;
  TActionInterpreter interpreter(&host);
  TFitEngine engine(interpreter);
  ProfileSource store(o.db, o.allowDamaged);
  // The listings need no progress lines and no fit.
  if (o.listProfiles || o.listEquations) return PrintList(store, o.listProfiles, o.json);
  TConsoleProgress progress(o.quiet, std::cerr);
  if (o.plan) return RunPlan(o, engine, interpreter, store, progress);

  // Mistakes in these are usage errors, found before any data is read.
  const std::set<std::string> fixedNames = FixedNames(o);
  const std::map<std::string, TParameterBounds> commandBounds = Bounds(o);
  const TPredictionRequest predictionOptions = PredictionOptions(o);
  TFitRequest request;
  if (!o.Batch()) {
    // A single fit loads its data now, so that the symbols and weight columns can be checked
    // against its columns.
    request.Data = o.profile ? store.Load(*o.profile) : LoadCsv(*o.csv);
    const int columns = static_cast<int>(request.Data.Columns.size());
    request.Symbols = Symbols(o, columns, interpreter);
    if (o.weights) request.WeightColumn = WeightColumnOf("--weights", *o.weights, request.Data);
    if (o.weightsSe) request.WeightColumn = WeightColumnOf("--weights-se", *o.weightsSe, request.Data);
  } else if (o.symbols) {
    // Checked here once; each profile's column count is checked against it in the batch.
    request.Symbols = SplitList(*o.symbols);
    // Checked once against its own count; each profile's column count is checked in the batch.
    Symbols(o, static_cast<int>(request.Symbols.size()), interpreter);
  } else if (o.weights && o.weights->find_first_not_of("0123456789") == std::string::npos) {
    // A column number is checked once here; a caption can only be checked against each profile.
    ColumnOption("--weights", *o.weights);
  } else if (o.weightsSe && o.weightsSe->find_first_not_of("0123456789") == std::string::npos) {
    ColumnOption("--weights-se", *o.weightsSe);
  }
  request.WeightsAreStandardErrors = o.weightsSe.has_value();
  request.XColumn = o.x ? ColumnOption("--x", *o.x) : 0;
  request.YColumn = o.y ? ColumnOption("--y", *o.y) : 1;
  // The stored starts, fixed parameters and bounds come first; each stored side of a bound is set
  // on its own.
  if (o.libraryEquation) {
    ProfileSource::LibraryEquation stored = store.Equation(*o.libraryEquation);
    request.Equation = stored.Text;
    for (const EquationParameter& p : stored.Parameters) {
      if (p.Start) request.StartValues[p.Name] = *p.Start;
      if (p.Fixed) request.Fixed.insert(p.Name);
      if (p.Lower || p.Upper) {
        TParameterBounds& b = request.Bounds[p.Name];
        if (p.Lower) b.Lower = *p.Lower;
        if (p.Upper) b.Upper = *p.Upper;
      }
    }
  } else {
    request.Equation = *o.equation;
  }
  // Start values and bounds from the command line take precedence over the stored ones, name by name.
  for (const auto& [name, value] : StartValues(o)) request.StartValues[name] = value;
  for (const std::string& name : fixedNames) request.Fixed.insert(name);
  for (const auto& [name, b] : commandBounds) request.Bounds[name] = b;
  if (o.compare) request.CompareEquation = *o.compare;
  request.MaxEvaluations = MaxEvaluationsOption(o);
  if (o.step) {
    // !(step > 0) is true for NaN as well as for zero and negatives, so every unusable step is
    // refused.
    double step = 0;
    try {
      step = static_cast<double>(TextToReal(*o.step));
    } catch (const ConversionError&) {
    }
    if (!(step > 0) || !std::isfinite(step))
      throw UsageError(FillText(TranslateText("Cli", "--step espera um número positivo, não '%1'"), {*o.step}));
    request.IntegrationStep = step;
  }
  if (o.search) request.StartSearch = TFitRequest::TStartSearch::Always;
  if (o.noSearch) request.StartSearch = TFitRequest::TStartSearch::Never;
  // The result grid is built only when --resdata will write it.
  request.BuildResultGrid = o.resdata.has_value();
  request.ExtendedReport = true;

  std::optional<TDynamicProfileRequest> fittedDynamic;
  // The dynamic profile is prepared now, so a profile its equation cannot convert stops the run
  // before the fit.
  if (o.profileEquation) {
    TDynamicProfileRequest dynamic;
    dynamic.Data = o.dynamicProfile ? store.Load(*o.dynamicProfile) : LoadCsv(*o.dynamicCsv);
    dynamic.ProfileEquation = *o.profileEquation;
    dynamic.Symbols = request.Symbols.empty() ? DefaultSymbolsFor(static_cast<int>(dynamic.Data.Columns.size()))
                                              : request.Symbols;
    dynamic.YColumn = request.YColumn;
    TDynamicProfileResult prepared = engine.PrepareDynamicProfile(dynamic);
    if (!prepared.Ok) throw RunError(FillText(TranslateText("Cli", "perfil dinâmico: %1"), {prepared.Error}));
    fittedDynamic = std::move(dynamic);
  }
  // The prediction's profile is read before the fit, so a missing one stops the run at once.
  std::optional<TDataTable> predictionProfile;
  if (o.predictionProfile) predictionProfile = store.Load(*o.predictionProfile);
  if (o.predictionCsv) predictionProfile = LoadCsv(*o.predictionCsv);
  // The batch leaves here with the request's settings; the prediction and global paths below are
  // for a single fit.
  if (o.Batch()) return RunBatchFits(o, request, engine, store, progress);

  // The profile equation's own parameters are fitted with the equation's, through the global fit.
  std::optional<std::pair<TGlobalFitRequest, TGlobalFitReport>> global;
  if (fittedDynamic)
    if (std::optional<TGlobalFitRequest> asGlobal = FittedProfileRequest(request, *fittedDynamic, engine)) {
      // Neither a comparison nor weights reach that fit; fitting without them would mislead.
      if (!request.CompareEquation.empty() || request.WeightColumn >= 0)
        throw UsageError(TranslateText("Cli", "a equação de perfil tem parâmetros próprios, que são ajustados sem "
                                              "--compare e sem --weights/--weights-se"));
      // The profile equation's own parameters are fitted with the equation's through a one-dataset
      // global fit.
      global.emplace(*asGlobal, RunGlobalFit(engine, *asGlobal, progress.ForFit(TranslateText("Cli", "ajuste"))));
    }
  TFitReport report = global ? SingleFitReport(global->first, global->second)
                             : engine.RunFit(request, progress.ForFit(TranslateText("Cli", "ajuste")));
  StopIfInterrupted();
  // The uncertainty lines are appended to the global fit's report lines.
  if (global && report.Status == TFitStatus::Ok)
    for (std::string& line : UncertaintyLines(report.Main)) report.Parametros.push_back(std::move(line));
  std::optional<TPredictionResult> prediction;
  // Only a successful fit is predicted.
  if ((o.predict || o.reach) && report.Status == TFitStatus::Ok)
    prediction = RunPrediction(o, predictionOptions, request, report.Main, engine, fittedDynamic, predictionProfile,
                               global, progress.ForPrediction());
  StopIfInterrupted();
  const bool predicted = prediction && prediction->Ok;
  // The bounds stay, for the JSON report.
  request.Data = TDataTable{};  // the report holds what is written from here on
  // A failed fit writes no JSON; its error goes to standard error below.
  if (o.json && report.Status == TFitStatus::Ok) {
    const nlohmann::ordered_json predictionJson = predicted ? PredictionJson(o, *prediction) : nlohmann::ordered_json();
    std::cout << ReportJson(report, request.Bounds, predicted ? &predictionJson : nullptr) << "\n";
  } else if (!o.json) {
    for (const std::string& line : report.Parametros)
      std::cout << (line.rfind('@', 0) == 0 ? line.substr(1) : line) << "\n";
    if (predicted) PrintPrediction(o, *prediction);
  }
  std::cout.flush();
  for (const std::string& warning : report.Warnings) std::cerr << "parvela-fit: " << FillText(TranslateText("Cli", "aviso: %1"), {warning}) << "\n";
  if (prediction)
    for (const std::string& warning : prediction->Warnings)
      std::cerr << "parvela-fit: " << FillText(TranslateText("Cli", "aviso da previsão: %1"), {warning}) << "\n";
  // A failed fit exits with 1 after its warnings.
  if (report.Status != TFitStatus::Ok) {
    std::cerr << "parvela-fit: " << StatusWord(report.Status) << ": " << report.Error << "\n";
    return 1;
  }
  if (prediction && !prediction->Ok) {
    std::cerr << "parvela-fit: " << FillText(TranslateText("Cli", "previsão: %1"), {prediction->Error}) << "\n";
    return 1;
  }
  // The result file is written only after a successful fit and prediction.
  if (o.resdata) {
    // A block of rows at a time, each row freed once written: the grid of a large profile is never
    // held twice.
    const int cols = report.ResData.empty() ? 0 : static_cast<int>(report.ResData[0].size());
    constexpr size_t kBlock = 4096;
    std::string content;
    for (size_t first = 0; first < report.ResData.size(); first += kBlock) {
      const size_t end = std::min(report.ResData.size(), first + kBlock);
      TextTable block(static_cast<int>(end - first), cols);
      for (size_t r = first; r < end; ++r) {
        for (size_t c = 0; c < report.ResData[r].size() && static_cast<int>(c) < cols; ++c)
          block.SetCell(static_cast<int>(r - first), static_cast<int>(c), std::move(report.ResData[r][c]));
        // Swapping with an empty vector frees the row's memory once it is in the block.
        std::vector<std::string>().swap(report.ResData[r]);
      }
      content += FormatCsv(block);
    }
    WriteWholeFile(*o.resdata, content);
  }
  if (!report.Converged) {
    std::cerr << "parvela-fit: " << TranslateText("Cli", "o ajuste não convergiu: parou no limite de avaliações") << "\n";
    return 3;
  }
  // A fit with any warning never passes as a clean one.
  return report.Warnings.empty() ? 0 : 4;
}

}  // namespace

// Sets the language and the SIGINT handler, runs the program, and maps each kind of exception to
// its exit status.
int main(int argc, char** argv) {
  // Messages in Portuguese when the locale asks for it, in English otherwise.
  UseLanguage(LanguageFromEnvironment());
  // Installed before any work, so that SIGINT anywhere ends in the interrupted exit.
  CatchInterrupt();
  try {
    const int status = Run(argc, argv);
    if (DamagedDatabaseWarning.empty()) return status;
    // Read from a damaged file: said again after the output, and never a clean exit.
    std::cerr << "parvela-fit: " << DamagedDatabaseWarning << "\n";
    // A run that read a damaged database never exits with 0: 0 becomes 4, and other statuses stay.
    return status == 0 ? 4 : status;
  } catch (const InterruptedRun&) {
    std::cerr << "parvela-fit: "
              << TranslateText("Cli", "interrompido (SIGINT): o trabalho parou antes do fim, e nada foi escrito como "
                                      "resultado")
              << "\n";
    // Nothing has been written as a result, so the interruption has its own exit status.
    return kInterruptedExitCode;
  } catch (const UsageError& e) {
    // A usage error is followed by the usage text and exits with 2.
    std::cerr << "parvela-fit: " << e.what() << "\n" << TranslateText("Cli", kUsage);
    return 2;
  } catch (const std::exception& e) {
    // Store, file and data errors already say what is wrong and where.
    std::cerr << "parvela-fit: " << ExceptionText(e) << "\n";
    // Any other error exits with 1, printed through ExceptionText.
    return 1;
  }
}
