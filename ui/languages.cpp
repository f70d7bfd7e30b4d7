// The caption table of the language switch.
#include "languages.h"

const std::vector<TCaptionEntry>& LanguageCaptions() {
  static const std::vector<TCaptionEntry> table = {
      {"Label28", QString::fromUtf8("Idioma"), "Language"},
      {"Label32", QString::fromUtf8("Precisão do ajuste"), "Fit Precision"},
      {"Label90", QString::fromUtf8("Importar ou\nDigitar dados"), "Load your\nmodel's data"},
      {"Label91", QString::fromUtf8("Modelos\nPrimários"), "Static\nModels"},
      {"Label93", QString::fromUtf8("Modelos\nSecundários"), "Dynamic\nModels"},
      {"Label95", QString::fromUtf8("Desenvolver\nModelos"), "Create\nModels"},
      {"Label1", QString::fromUtf8("Opções e\nConfigurações"), "Options and\nConfiguration"},
      {"Label96", QString::fromUtf8("Ajuda e\nExemplos"), "Help and\nSamples"},
      {"Label97", QString::fromUtf8("Fechar\nPrograma"), "Close\nApplication"},
      {"Label44", QString::fromUtf8("Seja bem vindo(a) ao Parvela"), "Welcome to Parvela"},
      {"Label46",
       QString::fromUtf8("Parvela é uma ferramenta para ajuste de dados à equações.\n\nAtravés dessa ferramenta é "
                         "possível determinar parâmetros\nque melhor se ajustam a uma determinada equação.\n\nEsses "
                         "parâmetros permitem a tomada de decisões e a criação\nde modelos que representam "
                         "matematicamente situações de\ninteresse prático, como modelos ambientais, físicos e "
                         "químicos."),
       "Parvela is a tool for fit data in mathematical models.\n\nThrough this software is possible to find the best "
       "params\nto fit a given equation.\n\nThis params allow to take decisions e create models\nthat solve pratical "
       "mathematical situations\nlike envirolmental, physical and chemical models."},
  };
  return table;
}
