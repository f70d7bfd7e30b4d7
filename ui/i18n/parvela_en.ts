<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Batch</name>
    <message>
        <source>Ajustar em lote</source>
        <translation>Batch fit</translation>
    </message>
    <message>
        <source>Ajusta a equação, com a tabela de parâmetros e os pesos, a cada perfil selecionado na lista (Ctrl+clique ou Shift+clique seleciona vários)</source>
        <translation>Fits the equation, with the parameter table and the weights, to every profile selected in the list (Ctrl+click or Shift+click selects several)</translation>
    </message>
    <message>
        <source>Resultados do lote</source>
        <translation>Batch results</translation>
    </message>
    <message>
        <source>Abrir perfil</source>
        <translation>Open profile</translation>
    </message>
    <message>
        <source>Mostra o gráfico e o relatório do perfil da linha escolhida (ou clique duas vezes na linha)</source>
        <translation>Shows the chart and the report of the chosen row&apos;s profile (or double-click the row)</translation>
    </message>
    <message>
        <source>Salvar resultados como perfil</source>
        <translation>Save results as profile</translation>
    </message>
    <message>
        <source>Grava a tabela como um novo perfil de dados: uma linha por perfil ajustado, com o id do perfil, cada parâmetro e seu erro padrão</source>
        <translation>Saves the table as a new data profile: one row per fitted profile, with the profile&apos;s id, each parameter and its standard error</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Selecione na lista os perfis do lote (Ctrl+clique ou Shift+clique seleciona vários).</source>
        <translation>Select the profiles of the batch in the list (Ctrl+click or Shift+click selects several).</translation>
    </message>
    <message>
        <source>Selecione uma equação</source>
        <translation>Select an equation</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Id</source>
        <translation>Id</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Convergiu</source>
        <translation>Converged</translation>
    </message>
    <message>
        <source>Não convergiu</source>
        <translation>Did not converge</translation>
    </message>
    <message>
        <source>Avisos: </source>
        <translation>Warnings: </translation>
    </message>
    <message>
        <source>Falhou: </source>
        <translation>Failed: </translation>
    </message>
    <message>
        <source>Cancelado</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>fixo</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>IC 95%: [%1; %2]</source>
        <translation>95% CI: [%1; %2]</translation>
    </message>
    <message>
        <source>Sem intervalo de confiança</source>
        <translation>No confidence interval</translation>
    </message>
    <message>
        <source>%1 perfis: %2 ajustados, %3 com avisos, %4 sem resultado</source>
        <translation>%1 profiles: %2 fitted, %3 with warnings, %4 without a result</translation>
    </message>
    <message>
        <source> (lote cancelado)</source>
        <translation> (batch cancelled)</translation>
    </message>
    <message>
        <source>Escolha uma linha da tabela de resultados.</source>
        <translation>Choose a row of the results table.</translation>
    </message>
    <message>
        <source>O perfil de dados &apos;%1&apos; (id %2) não está mais na lista de perfis.</source>
        <translation>The data profile &apos;%1&apos; (id %2) is no longer in the list of profiles.</translation>
    </message>
    <message>
        <source>Nenhum perfil do lote foi ajustado: não há resultados para salvar.</source>
        <translation>No profile of the batch was fitted: there are no results to save.</translation>
    </message>
    <message>
        <source>Ajuste um lote antes de salvar os resultados.</source>
        <translation>Fit a batch before saving the results.</translation>
    </message>
    <message>
        <source>Nome do novo perfil de dados:</source>
        <translation>Name of the new data profile:</translation>
    </message>
    <message>
        <source>Lote - %1</source>
        <translation>Batch - %1</translation>
    </message>
    <message>
        <source>Os resultados foram salvos como o perfil de dados &apos;%1&apos; (id %2). Na entrada de dados acrescente a ele uma coluna, por exemplo a temperatura de cada perfil, e ajuste-o nas páginas de modelos.</source>
        <translation>The results were saved as the data profile &apos;%1&apos; (id %2). In the data entry, add a column to it, for example the temperature of each profile, and fit it on the model pages.</translation>
    </message>
</context>
<context>
    <name>Charts</name>
    <message>
        <source>Restaurar zoom</source>
        <translation>Reset zoom</translation>
    </message>
    <message>
        <source>Eixo Y logarítmico</source>
        <translation>Logarithmic Y axis</translation>
    </message>
    <message>
        <source>Salvar como PNG...</source>
        <translation>Save as PNG...</translation>
    </message>
    <message>
        <source>Imagem PNG|*.png</source>
        <translation>PNG image|*.png</translation>
    </message>
    <message>
        <source>Salvar como SVG...</source>
        <translation>Save as SVG...</translation>
    </message>
    <message>
        <source>Imagem SVG|*.svg</source>
        <translation>SVG image|*.svg</translation>
    </message>
    <message>
        <source>Salvar como PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>Documento PDF|*.pdf</source>
        <translation>PDF document|*.pdf</translation>
    </message>
    <message>
        <source>O eixo Y logarítmico só mostra valores positivos: a série &apos;%1&apos; tem o valor %2 em x = %3.</source>
        <translation>A logarithmic Y axis shows only positive values: the series &apos;%1&apos; has the value %2 at x = %3.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o gráfico no arquivo &apos;%1&apos;.</source>
        <translation>The chart could not be written to the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Resíduos</source>
        <translation>Residuals</translation>
    </message>
    <message>
        <source>Resíduos (comparativo)</source>
        <translation>Residuals (comparison)</translation>
    </message>
    <message>
        <source>Dados</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Comparativo</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>Profile</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>mensagem: %1</source>
        <translation>message: %1</translation>
    </message>
    <message>
        <source>%1 foi dada mais de uma vez</source>
        <translation>%1 was given more than once</translation>
    </message>
    <message>
        <source>%1 não leva valor</source>
        <translation>%1 takes no value</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>falta o valor de %1</source>
        <translation>the value of %1 is missing</translation>
    </message>
    <message>
        <source>dê no máximo um de --list-profiles e --list-equations</source>
        <translation>give at most one of --list-profiles and --list-equations</translation>
    </message>
    <message>
        <source>--list-profiles e --list-equations não fazem um ajuste: tire as opções de dados e equação</source>
        <translation>--list-profiles and --list-equations do not fit: remove the data and equation options</translation>
    </message>
    <message>
        <source>dê exatamente um de --equation e --library-equation</source>
        <translation>give exactly one of --equation and --library-equation</translation>
    </message>
    <message>
        <source>dê no máximo um de --search e --no-search</source>
        <translation>give at most one of --search and --no-search</translation>
    </message>
    <message>
        <source>dê no máximo um de --dynamic-profile e --dynamic-csv</source>
        <translation>give at most one of --dynamic-profile and --dynamic-csv</translation>
    </message>
    <message>
        <source>--dynamic-profile e --dynamic-csv precisam de --profile-equation</source>
        <translation>--dynamic-profile and --dynamic-csv need --profile-equation</translation>
    </message>
    <message>
        <source>--profile-equation precisa de --dynamic-profile ou --dynamic-csv</source>
        <translation>--profile-equation needs --dynamic-profile or --dynamic-csv</translation>
    </message>
    <message>
        <source>%1 espera um número de coluna a partir de 1, não &apos;%2&apos;</source>
        <translation>%1 expects a column number from 1, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>id de perfil inválido: %1</source>
        <translation>invalid profile id: %1</translation>
    </message>
    <message>
        <source>não há perfil chamado &apos;%1&apos; em %2; perfis:%3</source>
        <translation>there is no profile named &apos;%1&apos; in %2; profiles:%3</translation>
    </message>
    <message>
        <source>há vários perfis chamados &apos;%1&apos;; dê o número:%2</source>
        <translation>there are several profiles named &apos;%1&apos;; give the number:%2</translation>
    </message>
    <message>
        <source>aviso: %1</source>
        <translation>warning: %1</translation>
    </message>
    <message>
        <source>não há equação chamada &apos;%1&apos; em %2; equações:%3</source>
        <translation>there is no equation named &apos;%1&apos; in %2; equations:%3</translation>
    </message>
    <message>
        <source>há várias equações chamadas &apos;%1&apos;; dê o número:%2</source>
        <translation>there are several equations named &apos;%1&apos;; give the number:%2</translation>
    </message>
    <message>
        <source>o banco de dados de exemplo foi copiado para %1</source>
        <translation>the example database was copied to %1</translation>
    </message>
    <message>
        <source>não foi possível criar um arquivo temporário para a entrada padrão</source>
        <translation>a temporary file for standard input could not be created</translation>
    </message>
    <message>
        <source>não foi possível guardar a entrada padrão num arquivo temporário</source>
        <translation>standard input could not be kept in a temporary file</translation>
    </message>
    <message>
        <source>não foi possível ler a entrada padrão</source>
        <translation>standard input could not be read</translation>
    </message>
    <message>
        <source>entrada padrão</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>%1: o arquivo não tem colunas</source>
        <translation>%1: the file has no columns</translation>
    </message>
    <message>
        <source>--symbols dá %1 símbolos, mas os dados têm %2 colunas</source>
        <translation>--symbols gives %1 symbols, but the data have %2 columns</translation>
    </message>
    <message>
        <source>--symbols: &apos;%1&apos; não serve de símbolo (letras minúsculas, algarismos e _, sem ser nome de função)</source>
        <translation>--symbols: &apos;%1&apos; cannot be a symbol (lower-case letters, digits and _, not a function name)</translation>
    </message>
    <message>
        <source>--start espera NOME=VALOR, não &apos;%1&apos;</source>
        <translation>--start expects NAME=VALUE, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--start: o valor de %1 não é um número: &apos;%2&apos;</source>
        <translation>--start: the value of %1 is not a number: &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--fix espera nomes de parâmetros separados por vírgulas, não &apos;%1&apos;</source>
        <translation>--fix expects parameter names separated by commas, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--bounds espera NOME=INFERIOR:SUPERIOR (um lado vazio não limita), não &apos;%1&apos;</source>
        <translation>--bounds expects NAME=LOW:HIGH (an empty side is no bound), not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--bounds: o limite inferior de %1 não é um número: &apos;%2&apos; em &apos;%3&apos;</source>
        <translation>--bounds: the lower bound of %1 is not a number: &apos;%2&apos; in &apos;%3&apos;</translation>
    </message>
    <message>
        <source>--bounds: o limite superior de %1 não é um número: &apos;%2&apos; em &apos;%3&apos;</source>
        <translation>--bounds: the upper bound of %1 is not a number: &apos;%2&apos; in &apos;%3&apos;</translation>
    </message>
    <message>
        <source>--bounds: o limite inferior de %1 é maior que o superior: &apos;%2&apos;</source>
        <translation>--bounds: the lower bound of %1 is greater than the upper one: &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--bounds dá limites para %1 mais de uma vez: &apos;%2&apos;</source>
        <translation>--bounds gives bounds for %1 more than once: &apos;%2&apos;</translation>
    </message>
    <message>
        <source>nome</source>
        <translation>name</translation>
    </message>
    <message>
        <source>colunas</source>
        <translation>columns</translation>
    </message>
    <message>
        <source>linhas</source>
        <translation>rows</translation>
    </message>
    <message>
        <source>equação</source>
        <translation>equation</translation>
    </message>
    <message>
        <source>ajuste recusado</source>
        <translation>fit refused</translation>
    </message>
    <message>
        <source>ajuste cancelado</source>
        <translation>fit cancelled</translation>
    </message>
    <message>
        <source>ajuste falhou</source>
        <translation>fit failed</translation>
    </message>
    <message>
        <source>--max-evaluations espera um número inteiro positivo, não &apos;%1&apos;</source>
        <translation>--max-evaluations expects a positive whole number, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--step espera um número positivo, não &apos;%1&apos;</source>
        <translation>--step expects a positive number, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>perfil dinâmico: %1</source>
        <translation>dynamic profile: %1</translation>
    </message>
    <message>
        <source>o ajuste não convergiu: parou no limite de avaliações</source>
        <translation>the fit did not converge: it stopped at the evaluation limit</translation>
    </message>
    <message>
        <source>--csv - (a entrada padrão) só pode ser dada uma vez</source>
        <translation>--csv - (standard input) can be given only once</translation>
    </message>
    <message>
        <source>--all-profiles já escolhe os perfis: tire --profile e --csv</source>
        <translation>--all-profiles already chooses the profiles: remove --profile and --csv</translation>
    </message>
    <message>
        <source>dê --profile, --csv ou --all-profiles</source>
        <translation>give --profile, --csv or --all-profiles</translation>
    </message>
    <message>
        <source>dê no máximo um de --weights e --weights-se</source>
        <translation>give at most one of --weights and --weights-se</translation>
    </message>
    <message>
        <source>--compare serve a um perfil só, não a um ajuste em lote</source>
        <translation>--compare is for a single profile, not for a batch fit</translation>
    </message>
    <message>
        <source>--resdata serve a um perfil só, não a um ajuste em lote</source>
        <translation>--resdata is for a single profile, not for a batch fit</translation>
    </message>
    <message>
        <source>%1: não há coluna chamada &apos;%2&apos; (colunas: %3)</source>
        <translation>%1: there is no column named &apos;%2&apos; (columns: %3)</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>recusado</source>
        <translation>refused</translation>
    </message>
    <message>
        <source>cancelado</source>
        <translation>cancelled</translation>
    </message>
    <message>
        <source>falhou</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>não há perfis guardados a ajustar</source>
        <translation>there are no stored profiles to fit</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Convergiu</source>
        <translation>Converged</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Avisos</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>sim</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>não</source>
        <translation>no</translation>
    </message>
    <message>
        <source>%1 precisa de --predict ou --reach</source>
        <translation>%1 needs --predict or --reach</translation>
    </message>
    <message>
        <source>%1 serve a um perfil só, não a um ajuste em lote</source>
        <translation>%1 is for a single profile, not for a batch fit</translation>
    </message>
    <message>
        <source>dê no máximo um de --prediction-profile e --prediction-csv</source>
        <translation>give at most one of --prediction-profile and --prediction-csv</translation>
    </message>
    <message>
        <source>--prediction-profile e --prediction-csv precisam de --profile-equation (e do perfil dinâmico do ajuste)</source>
        <translation>--prediction-profile and --prediction-csv need --profile-equation (and the fit&apos;s dynamic profile)</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; não é um número (&apos;%3&apos;)</source>
        <translation>%1: &apos;%2&apos; is not a number (&apos;%3&apos;)</translation>
    </message>
    <message>
        <source>--predict espera INICIO:FIM:PASSO, não &apos;%1&apos;</source>
        <translation>--predict expects START:END:STEP, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--reach espera um número (o nível de y) ou +número (a subida sobre y(0)), não &apos;%1&apos;</source>
        <translation>--reach expects a number (the level of y) or +number (the rise over y(0)), not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--bootstrap espera N[:SEMENTE], com N inteiro de 1 a %1, não &apos;%2&apos;</source>
        <translation>--bootstrap expects N[:SEED], with N a whole number from 1 to %1, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>--bootstrap: a semente deve ser um número inteiro de 0 a 18446744073709551615, não &apos;%1&apos;</source>
        <translation>--bootstrap: the seed must be a whole number from 0 to 18446744073709551615, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Previsão (faixas de 95% por reamostragem dos resíduos: %1 ajustes, semente %2, %3 falharam)</source>
        <translation>Prediction (95% bands by resampling the residuals: %1 fits, seed %2, %3 failed)</translation>
    </message>
    <message>
        <source>Previsão (faixas de 95% pelo método delta)</source>
        <translation>Prediction (95% bands by the delta method)</translation>
    </message>
    <message>
        <source>x;y;IC 95% inferior;IC 95% superior</source>
        <translation>x;y;CI 95% lower;CI 95% upper</translation>
    </message>
    <message>
        <source>IP 95% inferior;IP 95% superior</source>
        <translation>PI 95% lower;PI 95% upper</translation>
    </message>
    <message>
        <source>Tempo até y = %1: %2</source>
        <translation>Time to y = %1: %2</translation>
    </message>
    <message>
        <source> (IC 95%: %1 a %2, por reamostragem)</source>
        <translation> (95% CI: %1 to %2, by resampling)</translation>
    </message>
    <message>
        <source> (IC 95%: %1 a %2)</source>
        <translation> (95% CI: %1 to %2)</translation>
    </message>
    <message>
        <source>aviso da previsão: %1</source>
        <translation>prediction warning: %1</translation>
    </message>
    <message>
        <source>previsão: %1</source>
        <translation>prediction: %1</translation>
    </message>
    <message>
        <source>uso: parvela-fit [--db ARQUIVO] (--profile ID_OU_NOME | --csv ARQUIVO | --csv - ... | --all-profiles)
                 (--equation TEXTO | --library-equation ID_OU_NOME) [--symbols x,y,...] [--x N] [--y N]
                 [--weights COLUNA | --weights-se COLUNA]
                 [--start NOME=VALOR,...] [--fix NOME,...] [--bounds NOME=INF:SUP,...]
                 [--compare TEXTO]
                 [--dynamic-profile ID_OU_NOME | --dynamic-csv ARQUIVO] [--profile-equation TEXTO]
                 [--resdata ARQUIVO] [--max-evaluations N] [--step PASSO] [--search | --no-search]
                 [--predict INICIO:FIM:PASSO] [--reach [+]VALOR] [--prediction-band]
                 [--bootstrap N[:SEMENTE]] [--prediction-profile ID_OU_NOME | --prediction-csv ARQUIVO]
                 [--json] [--quiet]
      parvela-fit [--db ARQUIVO] --plan PLANO.json [--max-evaluations N] [--search | --no-search]
                 [--predict INICIO:FIM:PASSO] [--reach [+]VALOR] [--prediction-band] [--bootstrap N[:SEMENTE]]
                 [--prediction-profile ID_OU_NOME | --prediction-csv ARQUIVO] [--dataset K] [--json] [--quiet]
      parvela-fit [--db ARQUIVO] (--list-profiles | --list-equations) [--json]
      parvela-fit --help | --version
saída 0: ajuste convergido sem avisos; 1: erro; 2: uso incorreto; 3: o ajuste parou no limite de
avaliações; 4: ajuste convergido com avisos; 130: interrompido (SIGINT)
</source>
        <translation>usage: parvela-fit [--db FILE] (--profile ID_OR_NAME | --csv FILE | --csv - ... | --all-profiles)
                   (--equation TEXT | --library-equation ID_OR_NAME) [--symbols x,y,...] [--x N] [--y N]
                   [--weights COLUMN | --weights-se COLUMN]
                   [--start NAME=VALUE,...] [--fix NAME,...] [--bounds NAME=LOW:HIGH,...]
                   [--compare TEXT]
                   [--dynamic-profile ID_OR_NAME | --dynamic-csv FILE] [--profile-equation TEXT]
                   [--resdata FILE] [--max-evaluations N] [--step STEP] [--search | --no-search]
                   [--predict START:END:STEP] [--reach [+]VALUE] [--prediction-band]
                   [--bootstrap N[:SEED]] [--prediction-profile ID_OR_NAME | --prediction-csv FILE]
                   [--json] [--quiet]
       parvela-fit [--db FILE] --plan PLAN.json [--max-evaluations N] [--search | --no-search]
                   [--predict START:END:STEP] [--reach [+]VALUE] [--prediction-band] [--bootstrap N[:SEED]]
                   [--prediction-profile ID_OR_NAME | --prediction-csv FILE] [--dataset K] [--json] [--quiet]
       parvela-fit [--db FILE] (--list-profiles | --list-equations) [--json]
       parvela-fit --help | --version
exit 0: converged fit without warnings; 1: error; 2: wrong usage; 3: the fit stopped at the
evaluation limit; 4: converged fit with warnings; 130: interrupted (SIGINT)
</translation>
    </message>
    <message>
        <source>parvela-fit ajusta uma equação aos dados de um perfil guardado ou de um arquivo CSV e escreve o
relatório do ajuste, como os links &quot;Ajustar Modelo&quot; do programa.

Dados:
  --db ARQUIVO             o banco de dados (sem esta opção: parvela.s3db ao lado do programa, ou
                           na pasta de dados do usuário, para onde os exemplos são copiados)
  --allow-damaged          lê um banco de dados danificado, somente para leitura, com um aviso
  --profile ID_OU_NOME     um perfil guardado, pelo número ou pelo nome
  --csv ARQUIVO            um arquivo CSV separado por &quot;;&quot; com os nomes das colunas na primeira
                           linha; &quot;-&quot; lê a entrada padrão
  --all-profiles           todos os perfis guardados (um ajuste em lote)
  --symbols x,y,...        o símbolo de cada coluna (padrão: x, y, z, ...)
  --x N, --y N             as colunas (a partir de 1) do eixo X e do eixo Y (padrão: 1 e 2)
  --weights COLUNA         mínimos quadrados ponderados: a coluna (número a partir de 1, ou nome)
                           com o peso w de cada linha (o quadrado do resíduo conta w vezes); R²,
                           RMSE, AIC, erros padrão e intervalos são os do ajuste ponderado
  --weights-se COLUNA      o mesmo, com a coluna dos erros padrão s de cada linha: peso 1/s²
                           (por exemplo &quot;EP mu&quot; de uma tabela de resultados)
Equação:
  --equation TEXTO         a equação, na linguagem do Parvela (y = ... ou y&apos; = ...)
  --library-equation ID_OU_NOME
                           uma equação da biblioteca, com a tabela de parâmetros guardada com ela
                           (valores iniciais, parâmetros fixos e limites)
  --start NOME=VALOR,...   valores iniciais (os demais começam em 1.0, ou no valor guardado);
                           estes têm precedência sobre os guardados
  --fix NOME,...           parâmetros mantidos no valor inicial, sem ajuste; somam-se aos fixos
                           guardados com a equação da biblioteca
  --bounds NOME=INF:SUP,...
                           limites dos parâmetros; um lado vazio não limita (lag=0: ou mu=0:5);
                           substituem, nome a nome, os limites guardados
  --compare TEXTO          uma segunda equação, ajustada depois da primeira para comparação
  --dynamic-profile ID_OU_NOME | --dynamic-csv ARQUIVO
                           o perfil dinâmico (por exemplo a temperatura) lido por dyn(t)
  --profile-equation TEXTO a equação que transforma o perfil dinâmico no fator de taxa; os seus
                           parâmetros são ajustados com os da equação
Ajuste:
  --max-evaluations N      o limite de avaliações do modelo (padrão: 2000 por parâmetro + 1)
  --step PASSO             o passo de integração dos modelos diferenciais (padrão: 0.25)
  --search                 procura valores iniciais mesmo quando o ajuste direto dá certo
  --no-search              nunca procura valores iniciais
Previsão (de um perfil só, ou dos conjuntos de um ajuste global):
  --predict INICIO:FIM:PASSO
                           o modelo ajustado de INICIO a FIM com o PASSO (no máximo 100000
                           pontos), com a faixa de confiança de 95% da curva pelo método delta
                           (a covariância dos parâmetros ajustados); a saída ganha a tabela
                           x; y; IC 95% inferior; IC 95% superior
  --prediction-band        acrescenta a faixa de previsão de 95% (a de uma nova observação:
                           soma a variância dos resíduos); colunas IP 95% inferior e superior
  --bootstrap N[:SEMENTE]  as faixas por reamostragem dos resíduos: N ajustes a partir dos valores
                           ajustados, faixas pelos percentis 2,5% e 97,5% (semente padrão: 1; a
                           mesma semente dá as mesmas faixas); diz quantas reamostragens falharam
  --reach VALOR            o primeiro x em que a curva chega a y = VALOR, com o intervalo de 95%;
  --reach +VALOR           ou a y(0) + VALOR (uma subida sobre o valor em x = 0); sem --predict,
                           procura entre o menor e o maior x dos dados (de 0, num modelo
                           diferencial); diz quando a curva não chega ao nível
  --prediction-profile ID_OU_NOME | --prediction-csv ARQUIVO
                           prevê um modelo diferencial sob outro perfil dinâmico (convertido pela
                           --profile-equation) em vez do usado no ajuste
Vários perfis (ajuste em lote): --profile e --csv dados mais de uma vez, ou --all-profiles
  A mesma equação, com os mesmos valores iniciais, fixos, limites e pesos, é ajustada a cada perfil
  por sua vez; um perfil que não pode ser ajustado ganha uma linha dizendo por quê e os demais
  seguem. A saída é uma tabela CSV (&quot;;&quot;), uma linha por perfil: Perfil, Id, cada parâmetro e o
  seu erro padrão (EP), R², RMSE, AICc, Convergiu, Situação e Avisos; com --json, uma lista com o
  objeto de cada ajuste e o perfil (&quot;profile&quot;: nome e id) ou o arquivo (&quot;file&quot;). A situação de
  saída é a pior dos ajustes.
Ajuste global (vários conjuntos de dados ajustados juntos):
  --plan PLANO.json        o plano do ajuste, um objeto JSON: equation, profile_equation (opcional),
                           datasets (cada um {&quot;csv&quot;: ARQUIVO} ou {&quot;profile&quot;: ID_OU_NOME}, com
                           &quot;dynamic_csv&quot; ou &quot;dynamic_profile&quot; e &quot;name&quot; opcionais), shared (os
                           parâmetros com um valor para todos; os demais têm um valor por conjunto),
                           local, start, fixed, bounds, linear_rates, x_column, y_column, step e
                           symbols; os caminhos dos CSV partem da pasta do plano
  --dataset K              com --predict ou --reach: prevê só o conjunto K (número a partir de 1, ou
                           nome); sem esta opção, prevê cada conjunto
Saída:
  --json                   o relatório (ou a lista) como um objeto JSON
  --resdata ARQUIVO        a tabela de resultados em CSV
  --quiet                  sem as linhas de andamento que um trabalho longo escreve na saída de
                           erros (o que faz, as avaliações e o tempo decorrido)
  --list-profiles          lista os perfis guardados: número, nome, colunas e linhas
  --list-equations         lista as equações guardadas: número, nome e equação
  --help, --version        esta ajuda; a versão

Situação de saída: 0 ajuste convergido sem avisos; 1 erro nos dados ou ajuste recusado; 2 linha de
comando incorreta; 3 o ajuste parou no limite de avaliações; 4 ajuste convergido com avisos; 130
interrompido por SIGINT (Ctrl+C): nada é escrito como se o trabalho estivesse completo; um segundo
SIGINT encerra na hora.

Exemplos:
  parvela-fit --profile 1 --library-equation &quot;Gompertz modificado (Zwietering)&quot;
  parvela-fit --csv dados.csv --equation &quot;y = y0 + a*exp(0 - k*x)&quot; --start y0=2,a=5,k=0.1 --json
  parvela-fit --csv dados.csv --equation &quot;y = y0 + a*exp(0 - k*x)&quot; --fix y0 --start y0=2 --bounds k=0:
  parvela-fit --csv 10C.csv --csv 20C.csv --csv 30C.csv --library-equation &quot;Gompertz modificado (Zwietering)&quot;
  parvela-fit --csv mu.csv --library-equation &quot;Ratkowsky (raiz quadrada)&quot; --weights-se &quot;EP mu&quot;
  parvela-fit --profile 1 --library-equation &quot;Gompertz modificado (Zwietering)&quot; --predict 0:30:2 \
      --prediction-band --reach +3
  parvela-fit --plan examples/global/plano.json --reach +2 --dataset 1
</source>
        <translation>parvela-fit fits an equation to the data of a stored profile or of a CSV file and writes the
report of the fit, as the &quot;Fit Model&quot; links of the program do.

Data:
  --db FILE                the database (without this option: parvela.s3db beside the program, or
                           in the user&apos;s data folder, where the examples are copied)
  --allow-damaged          reads a damaged database, read-only, with a warning
  --profile ID_OR_NAME     a stored profile, by number or by name
  --csv FILE               a CSV file separated by &quot;;&quot; with the column names on the first
                           line; &quot;-&quot; reads standard input
  --all-profiles           every stored profile (a batch fit)
  --symbols x,y,...        the symbol of each column (default: x, y, z, ...)
  --x N, --y N             the columns (from 1) of the X axis and of the Y axis (default: 1 and 2)
  --weights COLUMN         weighted least squares: the column (a number from 1, or a name) holding
                           each row&apos;s weight w (the row&apos;s squared residual counts w times); R²,
                           RMSE, AIC, standard errors and intervals are those of the weighted fit
  --weights-se COLUMN      the same, with a column of each row&apos;s standard error s: weight 1/s²
                           (for example &quot;EP mu&quot; of a results table)
Equation:
  --equation TEXT          the equation, in Parvela&apos;s language (y = ... or y&apos; = ...)
  --library-equation ID_OR_NAME
                           an equation of the library, with the parameter table stored with it
                           (start values, fixed parameters and bounds)
  --start NAME=VALUE,...   start values (the others start at 1.0, or at the stored value);
                           these take precedence over the stored ones
  --fix NAME,...           parameters held at their start value, not fitted; added to those
                           stored as fixed with the library equation
  --bounds NAME=LOW:HIGH,...
                           bounds of the parameters; an empty side is no bound (lag=0: or mu=0:5);
                           they replace the stored bounds, name by name
  --compare TEXT           a second equation, fitted after the first one for comparison
  --dynamic-profile ID_OR_NAME | --dynamic-csv FILE
                           the dynamic profile (for example the temperature) read by dyn(t)
  --profile-equation TEXT  the equation that turns the dynamic profile into the rate factor; its
                           parameters are fitted with the equation&apos;s
Fit:
  --max-evaluations N      the limit of model evaluations (default: 2000 per parameter + 1)
  --step STEP              the integration step of differential models (default: 0.25)
  --search                 searches for start values even when the direct fit succeeds
  --no-search              never searches for start values
Prediction (of a single profile, or of the datasets of a global fit):
  --predict START:END:STEP
                           the fitted model from START to END in steps of STEP (at most 100000
                           points), with the 95% confidence band of the curve by the delta method
                           (the covariance of the fitted parameters); the output gains the table
                           x; y; CI 95% lower; CI 95% upper
  --prediction-band        adds the 95% prediction band (that of a new observation: adds the
                           variance of the residuals); columns PI 95% lower and upper
  --bootstrap N[:SEED]     the bands by resampling the residuals: N fits from the fitted values,
                           bands from the 2.5% and 97.5% percentiles (default seed: 1; the same
                           seed gives the same bands); says how many resamples failed
  --reach VALUE            the first x where the curve reaches y = VALUE, with its 95% interval;
  --reach +VALUE           or y(0) + VALUE (a rise over the value at x = 0); without --predict,
                           searches between the smallest and the largest x of the data (from 0, in
                           a differential model); says when the curve does not reach the level
  --prediction-profile ID_OR_NAME | --prediction-csv FILE
                           predicts a differential model under another dynamic profile (converted
                           by --profile-equation) instead of the one used in the fit
Several profiles (a batch fit): --profile and --csv given more than once, or --all-profiles
  The same equation, with the same start values, fixed parameters, bounds and weights, is fitted to
  each profile in turn; a profile that cannot be fitted gets a row saying why and the others go
  on. The output is a CSV table (&quot;;&quot;), one row per profile: Profile, Id, each parameter and its
  standard error (EP), R², RMSE, AICc, Converged, Status and Warnings; with --json, a list with
  each fit&apos;s object and the profile (&quot;profile&quot;: name and id) or the file (&quot;file&quot;). The exit
  status is the worst of the fits.
Global fit (several datasets fitted together):
  --plan PLAN.json         the plan of the fit, a JSON object: equation, profile_equation (optional),
                           datasets (each {&quot;csv&quot;: FILE} or {&quot;profile&quot;: ID_OR_NAME}, with optional
                           &quot;dynamic_csv&quot; or &quot;dynamic_profile&quot; and &quot;name&quot;), shared (the parameters
                           with one value for all; the others have one value per dataset), local,
                           start, fixed, bounds, linear_rates, x_column, y_column, step and
                           symbols; the CSV paths start at the plan&apos;s folder
  --dataset K              with --predict or --reach: predicts dataset K only (a number from 1, or
                           a name); without this option, predicts each dataset
Output:
  --json                   the report (or the list) as a JSON object
  --resdata FILE           the result table as CSV
  --quiet                  without the progress lines that long work writes on standard error
                           (what it does, the evaluations and the time elapsed)
  --list-profiles          lists the stored profiles: number, name, columns and rows
  --list-equations         lists the stored equations: number, name and equation
  --help, --version        this help; the version

Exit status: 0 converged fit without warnings; 1 error in the data or fit refused; 2 wrong
command line; 3 the fit stopped at the evaluation limit; 4 converged fit with warnings; 130
interrupted by SIGINT (Ctrl+C): nothing is written as if the work were complete; a second
SIGINT ends it at once.

Examples:
  parvela-fit --profile 1 --library-equation &quot;Gompertz modificado (Zwietering)&quot;
  parvela-fit --csv data.csv --equation &quot;y = y0 + a*exp(0 - k*x)&quot; --start y0=2,a=5,k=0.1 --json
  parvela-fit --csv data.csv --equation &quot;y = y0 + a*exp(0 - k*x)&quot; --fix y0 --start y0=2 --bounds k=0:
  parvela-fit --csv 10C.csv --csv 20C.csv --csv 30C.csv --library-equation &quot;Gompertz modificado (Zwietering)&quot;
  parvela-fit --csv mu.csv --library-equation &quot;Ratkowsky (raiz quadrada)&quot; --weights-se &quot;EP mu&quot;
  parvela-fit --profile 1 --library-equation &quot;Gompertz modificado (Zwietering)&quot; --predict 0:30:2 \
      --prediction-band --reach +3
  parvela-fit --plan examples/global/plano.json --reach +2 --dataset 1
</translation>
    </message>
    <message>
        <source>%1 não serve com --plan: o plano dá os dados, as equações e os parâmetros</source>
        <translation>%1 does not go with --plan: the plan gives the data, the equations and the parameters</translation>
    </message>
    <message>
        <source>--dataset serve a um ajuste global (--plan)</source>
        <translation>--dataset is for a global fit (--plan)</translation>
    </message>
    <message>
        <source>%1: o conjunto de dados &apos;%2&apos; não tem coluna chamada &apos;%3&apos; (colunas: %4)</source>
        <translation>%1: the dataset &apos;%2&apos; has no column named &apos;%3&apos; (columns: %4)</translation>
    </message>
    <message>
        <source>%1: conjunto de dados %2: %3</source>
        <translation>%1: dataset %2: %3</translation>
    </message>
    <message>
        <source>%1: a coluna &apos;%2&apos; não está no mesmo lugar em todos os conjuntos de dados (&apos;%3&apos; a tem na coluna %4, &apos;%5&apos; na coluna %6)</source>
        <translation>%1: the column &apos;%2&apos; is not at the same place in every dataset (&apos;%3&apos; has it in column %4, &apos;%5&apos; in column %6)</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; não serve de símbolo (letras minúsculas, algarismos e _, sem ser nome de função)</source>
        <translation>%1: &apos;%2&apos; cannot be a symbol (lower-case letters, digits and _, not a function name)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; não é parâmetro da equação nem da equação do perfil (parâmetros: %3)</source>
        <translation>%1: &apos;%2&apos; is a parameter of neither the equation nor the profile equation (parameters: %3)</translation>
    </message>
    <message>
        <source>Parâmetros compartilhados</source>
        <translation>Shared parameters</translation>
    </message>
    <message>
        <source>(nenhum)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Conjunto de dados %1: %2</source>
        <translation>Dataset %1: %2</translation>
    </message>
    <message>
        <source>Linhas = %1</source>
        <translation>Rows = %1</translation>
    </message>
    <message>
        <source>Ajuste global</source>
        <translation>Global fit</translation>
    </message>
    <message>
        <source>Convergiu = %1</source>
        <translation>Converged = %1</translation>
    </message>
    <message>
        <source>--dataset: o plano não tem conjunto de dados &apos;%1&apos;; conjuntos:%2</source>
        <translation>--dataset: the plan has no dataset &apos;%1&apos;; datasets:%2</translation>
    </message>
    <message>
        <source>--dataset: há vários conjuntos de dados chamados &apos;%1&apos;; dê o número:%2</source>
        <translation>--dataset: there are several datasets named &apos;%1&apos;; give the number:%2</translation>
    </message>
    <message>
        <source>--prediction-profile e --prediction-csv precisam de &apos;profile_equation&apos; no plano</source>
        <translation>--prediction-profile and --prediction-csv need &apos;profile_equation&apos; in the plan</translation>
    </message>
    <message>
        <source>previsão do conjunto de dados %1 (%2): %3</source>
        <translation>prediction of dataset %1 (%2): %3</translation>
    </message>
    <message>
        <source>%1, linha %2: o campo &apos;%3&apos; aparece mais de uma vez</source>
        <translation>%1, line %2: the field &apos;%3&apos; appears more than once</translation>
    </message>
    <message>
        <source>%1: o plano deve ser um objeto JSON ({ ... })</source>
        <translation>%1: the plan must be a JSON object ({ ... })</translation>
    </message>
    <message>
        <source>campo desconhecido &apos;%1&apos;; os campos do plano são equation, profile_equation, datasets, shared, local, start, fixed, bounds, linear_rates, x_column, y_column, step e symbols</source>
        <translation>unknown field &apos;%1&apos;; the fields of a plan are equation, profile_equation, datasets, shared, local, start, fixed, bounds, linear_rates, x_column, y_column, step and symbols</translation>
    </message>
    <message>
        <source>%1: falta o campo &apos;%2&apos;</source>
        <translation>%1: the field &apos;%2&apos; is missing</translation>
    </message>
    <message>
        <source>&apos;%1&apos; está em &apos;local&apos; e em &apos;shared&apos;; um parâmetro é local ou compartilhado</source>
        <translation>&apos;%1&apos; is in both &apos;local&apos; and &apos;shared&apos;; a parameter is either local or shared</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser true ou false</source>
        <translation>&apos;%1&apos; must be true or false</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser um número positivo (o passo de integração)</source>
        <translation>&apos;%1&apos; must be a positive number (the integration step)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser uma lista com o símbolo de cada coluna ([&quot;x&quot;, &quot;y&quot;, ...])</source>
        <translation>&apos;%1&apos; must be a list with the symbol of each column ([&quot;x&quot;, &quot;y&quot;, ...])</translation>
    </message>
    <message>
        <source>%1, linha %2: %3</source>
        <translation>%1, line %2: %3</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser um texto não vazio</source>
        <translation>&apos;%1&apos; must be a text that is not empty</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser uma lista não vazia de conjuntos de dados ({&quot;csv&quot;: ARQUIVO} ou {&quot;profile&quot;: ID_OU_NOME})</source>
        <translation>&apos;%1&apos; must be a list of datasets that is not empty ({&quot;csv&quot;: FILE} or {&quot;profile&quot;: ID_OR_NAME})</translation>
    </message>
    <message>
        <source>cada conjunto de dados deve ser um objeto ({&quot;csv&quot;: ARQUIVO} ou {&quot;profile&quot;: ID_OU_NOME})</source>
        <translation>each dataset must be an object ({&quot;csv&quot;: FILE} or {&quot;profile&quot;: ID_OR_NAME})</translation>
    </message>
    <message>
        <source>campo desconhecido &apos;%1&apos; num conjunto de dados; os campos de um conjunto são csv, profile, dynamic_csv, dynamic_profile e name</source>
        <translation>unknown field &apos;%1&apos; in a dataset; the fields of a dataset are csv, profile, dynamic_csv, dynamic_profile and name</translation>
    </message>
    <message>
        <source>o conjunto de dados %1 tem &apos;csv&apos; e &apos;profile&apos;; dê só um</source>
        <translation>dataset %1 has both &apos;csv&apos; and &apos;profile&apos;; give only one</translation>
    </message>
    <message>
        <source>o conjunto de dados %1 não tem &apos;csv&apos; nem &apos;profile&apos;; dê um</source>
        <translation>dataset %1 has neither &apos;csv&apos; nor &apos;profile&apos;; give one</translation>
    </message>
    <message>
        <source>o conjunto de dados %1 tem &apos;dynamic_csv&apos; e &apos;dynamic_profile&apos;; dê no máximo um</source>
        <translation>dataset %1 has both &apos;dynamic_csv&apos; and &apos;dynamic_profile&apos;; give at most one</translation>
    </message>
    <message>
        <source>o perfil dinâmico do conjunto de dados %1 precisa de &apos;profile_equation&apos; no plano</source>
        <translation>the dynamic profile of dataset %1 needs &apos;profile_equation&apos; in the plan</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser uma lista de nomes de parâmetros ([&quot;mu&quot;, ...])</source>
        <translation>&apos;%1&apos; must be a list of parameter names ([&quot;mu&quot;, ...])</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser um objeto de nomes e valores iniciais ({&quot;mu&quot;: 0.5, ...})</source>
        <translation>&apos;%1&apos; must be an object of names and start values ({&quot;mu&quot;: 0.5, ...})</translation>
    </message>
    <message>
        <source>o valor inicial de &apos;%1&apos; deve ser um número, ou uma lista de um número por conjunto de dados</source>
        <translation>the start value of &apos;%1&apos; must be a number, or a list of one number per dataset</translation>
    </message>
    <message>
        <source>%1, linha %2: &apos;start&apos; dá %3 valores a &apos;%4&apos;, mas o plano tem %5 conjuntos de dados</source>
        <translation>%1, line %2: &apos;start&apos; gives %3 values to &apos;%4&apos;, but the plan has %5 datasets</translation>
    </message>
    <message>
        <source>&apos;%1&apos; está em &apos;shared&apos; e tem um valor inicial por conjunto de dados; um parâmetro compartilhado tem um valor só</source>
        <translation>&apos;%1&apos; is in &apos;shared&apos; and has a start value per dataset; a shared parameter has a single value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser um objeto de nomes e limites ({&quot;mu&quot;: [0, null], ...})</source>
        <translation>&apos;%1&apos; must be an object of names and bounds ({&quot;mu&quot;: [0, null], ...})</translation>
    </message>
    <message>
        <source>os limites de &apos;%1&apos; devem ser [inferior, superior], com null no lado sem limite</source>
        <translation>the bounds of &apos;%1&apos; must be [lower, upper], with null on a side without a bound</translation>
    </message>
    <message>
        <source>o limite inferior de &apos;%1&apos; é maior que o superior</source>
        <translation>the lower bound of &apos;%1&apos; is greater than the upper one</translation>
    </message>
    <message>
        <source>&apos;%1&apos; deve ser o número de uma coluna, a partir de 1, ou o nome de uma coluna</source>
        <translation>&apos;%1&apos; must be a column number, from 1, or a column&apos;s name</translation>
    </message>
    <message>
        <source>%1, linha %2</source>
        <translation>%1, line %2</translation>
    </message>
    <message>
        <source>%1: o plano não é JSON válido: erro na linha %2, coluna %3</source>
        <translation>%1: the plan is not valid JSON: error at line %2, column %3</translation>
    </message>
    <message>
        <source>a equação de perfil tem parâmetros próprios, que são ajustados sem --compare e sem --weights/--weights-se</source>
        <translation>the profile equation has parameters of its own, which are fitted without --compare and without --weights/--weights-se</translation>
    </message>
    <message>
        <source>o arquivo &apos;%1&apos; não existe</source>
        <translation>the file &apos;%1&apos; does not exist</translation>
    </message>
    <message>
        <source>%1 de %2 perfis lidos</source>
        <translation>%1 of %2 profiles read</translation>
    </message>
    <message>
        <source>%1 de %2 conjuntos de dados lidos</source>
        <translation>%1 of %2 datasets read</translation>
    </message>
    <message>
        <source>ajuste global de %1 conjuntos de dados</source>
        <translation>global fit of %1 datasets</translation>
    </message>
    <message>
        <source>ajuste</source>
        <translation>fit</translation>
    </message>
    <message>
        <source>interrompido (SIGINT): o trabalho parou antes do fim, e nada foi escrito como resultado</source>
        <translation>interrupted (SIGINT): the work stopped before its end, and nothing was written as a result</translation>
    </message>
    <message>
        <source>%1; %2 avaliações; %3 s</source>
        <translation>%1; %2 evaluations; %3 s</translation>
    </message>
    <message>
        <source>%1 de %2 perfis ajustados</source>
        <translation>%1 of %2 profiles fitted</translation>
    </message>
    <message>
        <source>previsão: %1 de %2 reamostragens</source>
        <translation>prediction: %1 of %2 resamples</translation>
    </message>
    <message>
        <source>Para lê-lo mesmo assim, somente para leitura, use --allow-damaged.</source>
        <translation>To read it all the same, read-only, use --allow-damaged.</translation>
    </message>
    <message>
        <source>aviso: o banco de dados %1 está danificado (%2); foi lido somente para leitura, e o que foi lido dele pode estar errado ou incompleto</source>
        <translation>warning: the database %1 is damaged (%2); it was read read-only, and what was read from it may be wrong or incomplete</translation>
    </message>
</context>
<context>
    <name>CsvImport</name>
    <message>
        <source>Importar CSV</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>Arquivo: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Ponto e vírgula (;)</source>
        <translation>Semicolon (;)</translation>
    </message>
    <message>
        <source>Vírgula (,)</source>
        <translation>Comma (,)</translation>
    </message>
    <message>
        <source>Tabulação</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Ponto (.)</source>
        <translation>Point (.)</translation>
    </message>
    <message>
        <source>Separador de campos:</source>
        <translation>Field separator:</translation>
    </message>
    <message>
        <source>Separador decimal:</source>
        <translation>Decimal mark:</translation>
    </message>
    <message>
        <source>Primeiras linhas, como serão lidas:</source>
        <translation>First lines, as they will be read:</translation>
    </message>
    <message>
        <source>Importar</source>
        <translation>Import</translation>
    </message>
</context>
<context>
    <name>Data</name>
    <message>
        <source>Não foi possível ler o arquivo &apos;%1&apos;: é uma pasta.</source>
        <translation>The file &apos;%1&apos; could not be read: it is a folder.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo &apos;%1&apos;: %2</source>
        <translation>The file &apos;%1&apos; could not be opened: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo &apos;%1&apos;.</source>
        <translation>The file &apos;%1&apos; could not be read.</translation>
    </message>
    <message>
        <source>Erro no arquivo CSV &apos;%1&apos;, linha %2: %3</source>
        <translation>Error in the CSV file &apos;%1&apos;, line %2: %3</translation>
    </message>
    <message>
        <source>O arquivo CSV &apos;%1&apos; está vazio.</source>
        <translation>The CSV file &apos;%1&apos; is empty.</translation>
    </message>
    <message>
        <source>o arquivo contém um byte nulo e não é um texto.</source>
        <translation>the file contains a null byte and is not text.</translation>
    </message>
    <message>
        <source>aspas abertas sem fechamento.</source>
        <translation>a quote is opened and never closed.</translation>
    </message>
    <message>
        <source>O arquivo CSV &apos;%1&apos; (%2 MB) é grande demais para a memória disponível.</source>
        <translation>The CSV file &apos;%1&apos; (%2 MB) is too large for the available memory.</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &apos;%1&apos;: %2</source>
        <translation>The file &apos;%1&apos; could not be created: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &apos;%1&apos;.</source>
        <translation>The file &apos;%1&apos; could not be written.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &apos;%1&apos;: %2</source>
        <translation>The file &apos;%1&apos; could not be written: %2</translation>
    </message>
    <message>
        <source>Arquivo salvo com sucesso!</source>
        <translation>File saved successfully!</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &apos;%1&apos;.</source>
        <translation>The file &apos;%1&apos; could not be created.</translation>
    </message>
    <message>
        <source>Não foi possível gravar a planilha &apos;%1&apos;: %2</source>
        <translation>The spreadsheet &apos;%1&apos; could not be written: %2</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo &apos;%1&apos;.</source>
        <translation>The file &apos;%1&apos; could not be opened.</translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xls ou .xlsx válida.</source>
        <translation>The file &apos;%1&apos; is not a valid .xls or .xlsx spreadsheet.</translation>
    </message>
    <message>
        <source>A planilha &apos;%1&apos; não tem cabeçalho: a célula A1 da primeira folha está vazia.</source>
        <translation>The spreadsheet &apos;%1&apos; has no header: cell A1 of the first sheet is empty.</translation>
    </message>
    <message>
        <source>Deseja excluir o parâmetro &apos;%1&apos;? Não será possível recuperá-lo.</source>
        <translation>Delete the parameter &apos;%1&apos;? It cannot be recovered.</translation>
    </message>
    <message>
        <source>O número de linhas não pode ser negativo.</source>
        <translation>The number of rows cannot be negative.</translation>
    </message>
    <message>
        <source>Informe no máximo %1 linhas.</source>
        <translation>Enter at most %1 rows.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido.</source>
        <translation>&apos;%1&apos; is not a valid whole number.</translation>
    </message>
    <message>
        <source>Parâmetro X</source>
        <translation>Parameter X</translation>
    </message>
    <message>
        <source>Parâmetro Y</source>
        <translation>Parameter Y</translation>
    </message>
    <message>
        <source>É preciso pelo menos 2 parâmetros (X,Y).</source>
        <translation>At least 2 parameters (X,Y) are needed.</translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xls válida: %2.</source>
        <translation>The file &apos;%1&apos; is not a valid .xls spreadsheet: %2.</translation>
    </message>
    <message>
        <source>cabeçalho danificado</source>
        <translation>damaged header</translation>
    </message>
    <message>
        <source>tamanho de setor danificado</source>
        <translation>damaged sector size</translation>
    </message>
    <message>
        <source>setor danificado</source>
        <translation>damaged sector</translation>
    </message>
    <message>
        <source>encadeamento de setores danificado</source>
        <translation>damaged sector chain</translation>
    </message>
    <message>
        <source>fluxo danificado</source>
        <translation>damaged stream</translation>
    </message>
    <message>
        <source>o arquivo zip não pode ser lido (%1)</source>
        <translation>the zip file cannot be read (%1)</translation>
    </message>
    <message>
        <source>falta a parte %1</source>
        <translation>the part %1 is missing</translation>
    </message>
    <message>
        <source>a parte %1 não pode ser lida</source>
        <translation>the part %1 cannot be read</translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xlsx válida: %2.</source>
        <translation>The file &apos;%1&apos; is not a valid .xlsx spreadsheet: %2.</translation>
    </message>
    <message>
        <source>erro de XML em %1, linha %2 (%3)</source>
        <translation>XML error in %1, line %2 (%3)</translation>
    </message>
    <message>
        <source>a primeira folha não tem referência</source>
        <translation>the first sheet has no reference</translation>
    </message>
    <message>
        <source>a pasta de trabalho não tem folhas</source>
        <translation>the workbook has no sheets</translation>
    </message>
    <message>
        <source>a primeira folha (%1) não foi encontrada</source>
        <translation>the first sheet (%1) was not found</translation>
    </message>
    <message>
        <source>linha %1 inválida em %2</source>
        <translation>invalid row %1 in %2</translation>
    </message>
    <message>
        <source>referência de célula &apos;%1&apos; inválida em %2</source>
        <translation>invalid cell reference &apos;%1&apos; in %2</translation>
    </message>
    <message>
        <source>coluna fora da planilha em %1</source>
        <translation>column outside the sheet in %1</translation>
    </message>
    <message>
        <source>texto compartilhado %1 inexistente em %2</source>
        <translation>shared text %1 does not exist in %2</translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; é grande demais para a memória disponível (limite de %2 MB).</source>
        <translation>The file &apos;%1&apos; is too large for the available memory (limit of %2 MB).</translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é um arquivo comum e passa de %2 MB; a leitura foi interrompida.</source>
        <translation>The file &apos;%1&apos; is not a regular file and exceeds %2 MB; reading was stopped.</translation>
    </message>
    <message>
        <source>A linha %2 do arquivo &apos;%1&apos; passa de %3 MB; a leitura foi interrompida.</source>
        <translation>Line %2 of the file &apos;%1&apos; exceeds %3 MB; reading was stopped.</translation>
    </message>
    <message>
        <source>tabela de setores danificada</source>
        <translation>damaged sector table</translation>
    </message>
    <message>
        <source>não há pasta de trabalho</source>
        <translation>there is no workbook</translation>
    </message>
    <message>
        <source>falta o início da pasta</source>
        <translation>the start of the workbook is missing</translation>
    </message>
    <message>
        <source>formato de número danificado</source>
        <translation>damaged number format</translation>
    </message>
    <message>
        <source>textos compartilhados danificados</source>
        <translation>damaged shared texts</translation>
    </message>
    <message>
        <source>célula da linha %1 fora das %2 colunas de uma folha</source>
        <translation>a cell of row %1 lies outside the %2 columns of a sheet</translation>
    </message>
    <message>
        <source>texto danificado na linha %1</source>
        <translation>damaged text in row %1</translation>
    </message>
    <message>
        <source>a primeira folha não começa onde deveria</source>
        <translation>the first sheet does not start where it should</translation>
    </message>
    <message>
        <source>texto compartilhado %1 inexistente na linha %2</source>
        <translation>shared text %1 does not exist in row %2</translation>
    </message>
</context>
<context>
    <name>DataEntry</name>
    <message>
        <source>Selecione uma célula da coluna do parâmetro a excluir.</source>
        <translation>Select a cell in the column of the parameter to delete.</translation>
    </message>
    <message>
        <source>Selecione uma célula da linha a remover.</source>
        <translation>Select a cell in the row to remove.</translation>
    </message>
    <message>
        <source>Os dados da tabela foram alterados e não foram salvos. Deseja salvá-los como perfil?</source>
        <translation>The data in the table were changed and not saved. Save them as a profile?</translation>
    </message>
    <message>
        <source>Adicionar linha</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>Perfis de dados</source>
        <translation>Data profiles</translation>
    </message>
    <message>
        <source>Salvar Perfil</source>
        <translation>Save Profile</translation>
    </message>
    <message>
        <source>Exluir Perfil </source>
        <translation>Delete Profile</translation>
    </message>
    <message>
        <source>Importar Dados</source>
        <translation>Import Data</translation>
    </message>
    <message>
        <source>Exportar Dados</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>Perfil Selecionado:</source>
        <translation>Selected Profile:</translation>
    </message>
    <message>
        <source>Adicionar Parâmetro</source>
        <translation>Add Parameter</translation>
    </message>
    <message>
        <source>Remover Parâmetro</source>
        <translation>Remove Parameter</translation>
    </message>
    <message>
        <source>Remover linha</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>Limpar dados</source>
        <translation>Clear data</translation>
    </message>
    <message>
        <source>Editar</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Copiar com cabeçalho</source>
        <translation>Copy with header</translation>
    </message>
    <message>
        <source>Colar com cabeçalho</source>
        <translation>Paste with header</translation>
    </message>
    <message>
        <source>Converter para vírgula ao copiar</source>
        <translation>Use decimal commas when copying</translation>
    </message>
    <message>
        <source>Acima</source>
        <translation>Above</translation>
    </message>
    <message>
        <source>Abaixo</source>
        <translation>Below</translation>
    </message>
    <message>
        <source>Adicionar várias linhas...</source>
        <translation>Add several rows...</translation>
    </message>
    <message>
        <source>Colar dados da planilha</source>
        <translation>Paste spreadsheet data</translation>
    </message>
    <message>
        <source>Copiar seleção</source>
        <translation>Copy selection</translation>
    </message>
    <message>
        <source>Copiar tudo</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>Desfazer</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Refazer</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Informe o nome do parâmetro</source>
        <translation>Enter the name of the parameter</translation>
    </message>
    <message>
        <source>Nome do parâmetro</source>
        <translation>Parameter name</translation>
    </message>
    <message>
        <source>Adicionar parâmetro</source>
        <translation>Add parameter</translation>
    </message>
    <message>
        <source>Confirmação de exclusão</source>
        <translation>Confirm deletion</translation>
    </message>
    <message>
        <source>Remover parâmetro</source>
        <translation>Remove parameter</translation>
    </message>
    <message>
        <source>Inserir linha</source>
        <translation>Insert row</translation>
    </message>
    <message>
        <source>Linhas</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Adicionar quantas linha?</source>
        <translation>How many rows to add?</translation>
    </message>
    <message>
        <source>Adicionar linhas</source>
        <translation>Add rows</translation>
    </message>
    <message>
        <source>Renomear coluna</source>
        <translation>Rename column</translation>
    </message>
    <message>
        <source>Digite o nome da coluna</source>
        <translation>Type the name of the column</translation>
    </message>
    <message>
        <source>Apagar</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Importar</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Sobrescrever o perfil &apos;%1&apos; (id %2)?</source>
        <translation>Overwrite the profile &apos;%1&apos; (id %2)?</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Informe um título para o Perfil de dados</source>
        <translation>Enter a title for the data profile</translation>
    </message>
    <message>
        <source>Nome do perfil</source>
        <translation>Profile name</translation>
    </message>
    <message>
        <source>Dados inseridos com sucesso!</source>
        <translation>Data saved successfully!</translation>
    </message>
    <message>
        <source>Selecione um perfil de dados antes de excluir.</source>
        <translation>Select a data profile before deleting.</translation>
    </message>
    <message>
        <source>Deseja excluir o perfil &apos;%1&apos;? Não será possível recuperá-lo.</source>
        <translation>Delete the profile &apos;%1&apos;? It cannot be recovered.</translation>
    </message>
    <message>
        <source>Dados excluídos com sucesso!</source>
        <translation>Data deleted successfully!</translation>
    </message>
</context>
<context>
    <name>Development</name>
    <message>
        <source>Salvar a equação assim mesmo?</source>
        <translation>Save the equation anyway?</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source> Corrija a tabela de parâmetros antes de salvar.</source>
        <translation> Correct the parameter table before saving.</translation>
    </message>
    <message>
        <source>Fonte de dados</source>
        <translation>Data source</translation>
    </message>
    <message>
        <source>Adicionar uma fonte de dados</source>
        <translation>Add a data source</translation>
    </message>
    <message>
        <source>Mapeamento</source>
        <translation>Mapping</translation>
    </message>
    <message>
        <source>Parâmetro</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Variável</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Equações</source>
        <translation>Equations</translation>
    </message>
    <message>
        <source>Salvar Equação</source>
        <translation>Save Equation</translation>
    </message>
    <message>
        <source>Remover equação</source>
        <translation>Remove equation</translation>
    </message>
    <message>
        <source>Sintaxe aceita</source>
        <translation>Accepted syntax</translation>
    </message>
    <message>
        <source>Equação da biblioteca:</source>
        <translation>Library equation:</translation>
    </message>
    <message>
        <source>Selecione um perfil de dados</source>
        <translation>Select a data profile</translation>
    </message>
    <message>
        <source>Sobrescrever a equação &apos;%1&apos; (id %2)?</source>
        <translation>Overwrite the equation &apos;%1&apos; (id %2)?</translation>
    </message>
    <message>
        <source>Já existe uma equação chamada &apos;%1&apos; (id %2). Escolha outro nome, ou carregue essa equação da biblioteca para sobrescrevê-la.</source>
        <translation>An equation named &apos;%1&apos; already exists (id %2). Choose another name, or load that equation from the library to overwrite it.</translation>
    </message>
    <message>
        <source>Informe um título para a equação</source>
        <translation>Enter a title for the equation</translation>
    </message>
    <message>
        <source>Nome da equação</source>
        <translation>Equation name</translation>
    </message>
    <message>
        <source>Equação cadastrada com sucesso!</source>
        <translation>Equation saved successfully!</translation>
    </message>
    <message>
        <source>Selecione uma equação antes de excluir.</source>
        <translation>Select an equation before deleting.</translation>
    </message>
    <message>
        <source>Deseja excluir a equação &apos;%1&apos;? Não será possível recuperá-la.</source>
        <translation>Delete the equation &apos;%1&apos;? It cannot be recovered.</translation>
    </message>
    <message>
        <source>Confirmação de exclusão</source>
        <translation>Confirm deletion</translation>
    </message>
    <message>
        <source>Equação excluida com sucesso!</source>
        <translation>Equation deleted successfully!</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Abrir</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>Fit</name>
    <message>
        <source>Ajuste do modelo</source>
        <translation>Model fit</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ajustando o modelo...
Avaliações: %1 (no máximo %2)</source>
        <translation>Fitting the model...
Evaluations: %1 (at most %2)</translation>
    </message>
    <message>
        <source>Ajuste cancelado. Nenhum resultado foi gravado.</source>
        <translation>Fit cancelled. No result was kept.</translation>
    </message>
    <message>
        <source>Comparação: </source>
        <translation>Comparison: </translation>
    </message>
    <message>
        <source>A equação pode não ser lida como se pretende:</source>
        <translation>The equation may not be read as intended:</translation>
    </message>
    <message>
        <source>Continuar mesmo assim? (Sim ajusta a equação como está escrita.)</source>
        <translation>Continue anyway? (Yes fits the equation as it is written.)</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Mapeamento, linha %1 (%2): &apos;%3&apos; não serve de variável. Use letras minúsculas, algarismos e _, começando por uma letra ou _, e nenhum nome de função.</source>
        <translation>Mapping, row %1 (%2): &apos;%3&apos; cannot be a variable. Use lower-case letters, digits and _, starting with a letter or _, and no function name.</translation>
    </message>
    <message>
        <source>Perfil %1 de %2
</source>
        <translation>Profile %1 of %2
</translation>
    </message>
    <message>
        <source>O perfil não pôde ser lido: </source>
        <translation>The profile could not be read: </translation>
    </message>
    <message>
        <source>O perfil não tem a coluna de peso &apos;%1&apos;.</source>
        <translation>The profile has no weight column &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Previsão por reamostragem</source>
        <translation>Prediction by resampling</translation>
    </message>
    <message>
        <source>Reamostragem %1 de %2</source>
        <translation>Resample %1 of %2</translation>
    </message>
    <message>
        <source>Um ajuste ou uma previsão ainda está em andamento.</source>
        <translation>A fit or a prediction is still running.</translation>
    </message>
</context>
<context>
    <name>Fitting</name>
    <message>
        <source>entrada imprópria para o método de ajuste</source>
        <translation>improper input for the fitting method</translation>
    </message>
    <message>
        <source>a soma dos quadrados convergiu</source>
        <translation>the sum of squares converged</translation>
    </message>
    <message>
        <source>os parâmetros convergiram</source>
        <translation>the parameters converged</translation>
    </message>
    <message>
        <source>a soma dos quadrados e os parâmetros convergiram</source>
        <translation>the sum of squares and the parameters converged</translation>
    </message>
    <message>
        <source>o gradiente ficou ortogonal aos resíduos</source>
        <translation>the gradient became orthogonal to the residuals</translation>
    </message>
    <message>
        <source>o limite de avaliações foi atingido sem convergência</source>
        <translation>the evaluation limit was reached without convergence</translation>
    </message>
    <message>
        <source>a soma dos quadrados não pode diminuir mais</source>
        <translation>the sum of squares cannot decrease further</translation>
    </message>
    <message>
        <source>os parâmetros não podem melhorar mais</source>
        <translation>the parameters cannot improve further</translation>
    </message>
    <message>
        <source>o gradiente não pode melhorar mais</source>
        <translation>the gradient cannot improve further</translation>
    </message>
    <message>
        <source>o ajuste foi interrompido</source>
        <translation>the fit was interrupted</translation>
    </message>
    <message>
        <source>e</source>
        <translation>and</translation>
    </message>
    <message>
        <source>O ajuste não convergiu: parou no limite de %1 avaliações. Os valores são os do último passo, não os de um ótimo.</source>
        <translation>The fit did not converge: it stopped at the limit of %1 evaluations. The values are those of the last step, not of an optimum.</translation>
    </message>
    <message>
        <source>O parâmetro %1 não saiu do valor inicial: o ajuste não o estimou.</source>
        <translation>The parameter %1 did not move from its start value: the fit did not estimate it.</translation>
    </message>
    <message>
        <source>Os parâmetros %1 não saíram dos valores iniciais: o ajuste não os estimou.</source>
        <translation>The parameters %1 did not move from their start values: the fit did not estimate them.</translation>
    </message>
    <message>
        <source>R² negativo: o modelo ajusta os dados pior do que a média de y.</source>
        <translation>Negative R²: the model fits the data worse than the mean of y.</translation>
    </message>
    <message>
        <source>Na linha %1, o modelo dá um valor de estouro ou de divisão por zero na solução; confira o domínio das funções da equação.</source>
        <translation>At row %1, the model gives an overflow or division-by-zero value at the solution; check the domains of the functions in the equation.</translation>
    </message>
    <message>
        <source>o modelo não deixou um número em y: &apos;%1&apos;</source>
        <translation>the model did not leave a number in y: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>indefinido</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>O perfil dinâmico está vazio</source>
        <translation>The dynamic profile is empty</translation>
    </message>
    <message>
        <source>O eixo Y não indica uma coluna: &apos;%1&apos;</source>
        <translation>The Y axis does not name a column: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>A coluna Y (%1) do perfil dinâmico deve estar entre 1 e %2</source>
        <translation>The Y column (%1) of the dynamic profile must be between 1 and %2</translation>
    </message>
    <message>
        <source>A equação do perfil dinâmico &apos;%1&apos; não foi usada.</source>
        <translation>The dynamic profile equation &apos;%1&apos; was not used.</translation>
    </message>
    <message>
        <source>Erro ao avaliar a equação do perfil dinâmico &apos;%1&apos;: %2</source>
        <translation>Error evaluating the dynamic profile equation &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>A linha %1 tem %2 valores; são esperados %3</source>
        <translation>Row %1 has %2 values; %3 are expected</translation>
    </message>
    <message>
        <source>Valor não numérico na linha %1, coluna %2 (%3): &apos;%4&apos;</source>
        <translation>Value that is not a number at row %1, column %2 (%3): &apos;%4&apos;</translation>
    </message>
    <message>
        <source>Valor fora do alcance na linha %1, coluna %2 (%3): &apos;%4&apos;</source>
        <translation>Value out of range at row %1, column %2 (%3): &apos;%4&apos;</translation>
    </message>
    <message>
        <source>Trajetória grande demais: %1 passos de %2 até o tempo %3</source>
        <translation>Trajectory too large: %1 steps of %2 up to the time %3</translation>
    </message>
    <message>
        <source>O modelo não pode ser avaliado perto da solução: os erros padrão e os intervalos de confiança são indefinidos.</source>
        <translation>The model cannot be evaluated near the solution: the standard errors and the confidence intervals are undefined.</translation>
    </message>
    <message>
        <source>O parâmetro &apos;%1&apos; terminou no seu limite %2 (%3): o ótimo pode estar fora dos limites, e o erro padrão e o intervalo de confiança dele não valem.</source>
        <translation>The parameter &apos;%1&apos; ended at its %2 bound (%3): the optimum may lie outside the bounds, and its standard error and confidence interval do not hold.</translation>
    </message>
    <message>
        <source>O perfil de dados está vazio</source>
        <translation>The data profile is empty</translation>
    </message>
    <message>
        <source>O eixo X não indica uma coluna: &apos;%1&apos;</source>
        <translation>The X axis does not name a column: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>As colunas dos eixos X (%1) e Y (%2) devem estar entre 1 e %3</source>
        <translation>The columns of the X (%1) and Y (%2) axes must be between 1 and %3</translation>
    </message>
    <message>
        <source>A equação não tem parâmetros a ajustar: &apos;%1&apos;</source>
        <translation>The equation has no parameters to fit: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>O passo de integração deve ser um número positivo, não %1</source>
        <translation>The integration step must be a positive number, not %1</translation>
    </message>
    <message>
        <source>Linha %1: o tempo %2 (primeira coluna) é negativo; a integração começa no tempo 0</source>
        <translation>Row %1: the time %2 (first column) is negative; the integration starts at time 0</translation>
    </message>
    <message>
        <source>Valor inicial para um parâmetro que a equação não tem: &apos;%1&apos; (parâmetros: %2)</source>
        <translation>Start value for a parameter the equation does not have: &apos;%1&apos; (parameters: %2)</translation>
    </message>
    <message>
        <source>Valor inicial inválido para &apos;%1&apos;</source>
        <translation>Invalid start value for &apos;%1&apos;</translation>
    </message>
    <message>
        <source>São necessárias pelo menos %1 linhas de dados para ajustar %1 parâmetros (%2); o perfil tem %3</source>
        <translation>At least %1 data rows are needed to fit %1 parameters (%2); the profile has %3</translation>
    </message>
    <message>
        <source>Ajuste cancelado</source>
        <translation>Fit cancelled</translation>
    </message>
    <message>
        <source>O ajuste falhou: %1</source>
        <translation>The fit failed: %1</translation>
    </message>
    <message>
        <source>O ajuste falhou: o parâmetro %1 não tem valor finito</source>
        <translation>The fit failed: the parameter %1 has no finite value</translation>
    </message>
    <message>
        <source>O ajuste de &apos;%1&apos; parou sem convergir: %2 (%3 avaliações)</source>
        <translation>The fit of &apos;%1&apos; stopped without converging: %2 (%3 evaluations)</translation>
    </message>
    <message>
        <source>O passo de integração %1 é grosso demais para estes dados: com metade do passo o modelo muda até %2 nas linhas dos dados, mais de %3% da escala dos resíduos (%4). Use um passo menor.</source>
        <translation>The integration step %1 is too coarse for these data: with half the step the model changes by up to %2 at the data rows, more than %3% of the scale of the residuals (%4). Use a smaller step.</translation>
    </message>
    <message>
        <source>R² (Ajustado)</source>
        <translation>R² (Adjusted)</translation>
    </message>
    <message>
        <source>Erro Medio</source>
        <translation>Mean Error</translation>
    </message>
    <message>
        <source>Convergência = não: %1 (%2 de %3 avaliações)</source>
        <translation>Convergence = no: %1 (%2 of %3 evaluations)</translation>
    </message>
    <message>
        <source>Dados</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Valores</source>
        <translation>Values</translation>
    </message>
    <message>
        <source>Y (Modelo)</source>
        <translation>Y (Model)</translation>
    </message>
    <message>
        <source>Resíduo</source>
        <translation>Residual</translation>
    </message>
    <message>
        <source>Equação</source>
        <translation>Equation</translation>
    </message>
    <message>
        <source>Linhas</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>Erro padrão de %1 = fixo; IC 95% = fixo</source>
        <translation>Standard error of %1 = fixed; 95% CI = fixed</translation>
    </message>
    <message>
        <source>Erro padrão de %1 = %2; IC 95% = %3</source>
        <translation>Standard error of %1 = %2; 95% CI = %3</translation>
    </message>
    <message>
        <source>Soma dos quadrados</source>
        <translation>Sum of squares</translation>
    </message>
    <message>
        <source>Valores iniciais = procurados; nenhum deu ajuste melhor que os dados (%1)</source>
        <translation>Start values = searched; none gave a better fit than the given ones (%1)</translation>
    </message>
    <message>
        <source>Valores iniciais = procurados; o melhor ajuste partiu de %1</source>
        <translation>Start values = searched; the best fit started from %1</translation>
    </message>
    <message>
        <source>Aviso: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>Erro ao avaliar a equação &apos;%1&apos;: %2</source>
        <translation>Error evaluating the equation &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>O ajuste de &apos;%1&apos; falhou: um parâmetro deixou de ter valor finito</source>
        <translation>The fit of &apos;%1&apos; failed: a parameter stopped having a finite value</translation>
    </message>
    <message>
        <source>Comparação: %1</source>
        <translation>Comparison: %1</translation>
    </message>
    <message>
        <source>Valor inicial para um parâmetro que nenhuma das equações tem: &apos;%1&apos;</source>
        <translation>Start value for a parameter that neither equation has: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>inferior</source>
        <translation>lower</translation>
    </message>
    <message>
        <source>superior</source>
        <translation>upper</translation>
    </message>
    <message>
        <source>Limite inválido para &apos;%1&apos;: não é um número</source>
        <translation>Invalid bound for &apos;%1&apos;: it is not a number</translation>
    </message>
    <message>
        <source>Limites inválidos para &apos;%1&apos; %2: nenhum valor cabe neles</source>
        <translation>Invalid bounds for &apos;%1&apos; %2: no value fits in them</translation>
    </message>
    <message>
        <source>Limites inválidos para &apos;%1&apos;: o inferior (%2) é maior que o superior (%3)</source>
        <translation>Invalid bounds for &apos;%1&apos;: the lower one (%2) is greater than the upper one (%3)</translation>
    </message>
    <message>
        <source>Parâmetro fixo que a equação não tem: &apos;%1&apos; (parâmetros: %2)</source>
        <translation>Fixed parameter that the equation does not have: &apos;%1&apos; (parameters: %2)</translation>
    </message>
    <message>
        <source>Limites para um parâmetro que a equação não tem: &apos;%1&apos; (parâmetros: %2)</source>
        <translation>Bounds for a parameter that the equation does not have: &apos;%1&apos; (parameters: %2)</translation>
    </message>
    <message>
        <source>O valor inicial de &apos;%1&apos; (%2) está fora dos seus limites %3</source>
        <translation>The start value of &apos;%1&apos; (%2) is outside its bounds %3</translation>
    </message>
    <message>
        <source>O modelo não tem derivadas finitas na solução: os erros padrão e os intervalos de confiança são indefinidos.</source>
        <translation>The model has no finite derivatives at the solution: the standard errors and the confidence intervals are undefined.</translation>
    </message>
    <message>
        <source>O parâmetro %1 não tem influência sobre o modelo na solução.</source>
        <translation>The parameter %1 has no influence on the model at the solution.</translation>
    </message>
    <message>
        <source>Sem graus de liberdade (%1 linhas para %2 parâmetros): os erros padrão e os intervalos de confiança são indefinidos.</source>
        <translation>No degrees of freedom (%1 rows for %2 parameters): the standard errors and the confidence intervals are undefined.</translation>
    </message>
    <message>
        <source>Os parâmetros não podem ser distinguidos pelos dados (Jacobiano singular, posto %1 de %2): os erros padrão e os intervalos de confiança são indefinidos.</source>
        <translation>The data cannot tell the parameters apart (singular Jacobian, rank %1 of %2): the standard errors and the confidence intervals are undefined.</translation>
    </message>
    <message>
        <source>Os parâmetros %1 e %2 têm correlação %3: os dados mal os distinguem.</source>
        <translation>The parameters %1 and %2 have correlation %3: the data hardly tell them apart.</translation>
    </message>
    <message>
        <source>Parâmetro fixo que nenhuma das equações tem: &apos;%1&apos;</source>
        <translation>Fixed parameter that neither equation has: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Limites para um parâmetro que nenhuma das equações tem: &apos;%1&apos;</source>
        <translation>Bounds for a parameter that neither equation has: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Lote cancelado antes deste perfil</source>
        <translation>Batch cancelled before this profile</translation>
    </message>
    <message>
        <source>A coluna de pesos (%1) deve estar entre 1 e %2</source>
        <translation>The weight column (%1) must be between 1 and %2</translation>
    </message>
    <message>
        <source>Erro padrão inválido para o peso na linha %1, coluna %2 (%3): &apos;%4&apos;; o peso 1/EP² precisa de um erro padrão positivo e finito</source>
        <translation>Invalid standard error for the weight at row %1, column %2 (%3): &apos;%4&apos;; the weight 1/SE² needs a positive, finite standard error</translation>
    </message>
    <message>
        <source>Peso inválido na linha %1, coluna %2 (%3): &apos;%4&apos;; os pesos devem ser números positivos e finitos</source>
        <translation>Invalid weight at row %1, column %2 (%3): &apos;%4&apos;; weights must be positive, finite numbers</translation>
    </message>
    <message>
        <source>Conjunto de dados &apos;%1&apos;: %2</source>
        <translation>Dataset &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>O ajuste global não tem conjuntos de dados</source>
        <translation>The global fit has no datasets</translation>
    </message>
    <message>
        <source>A equação &apos;%1&apos; não pode ser lida.

%2</source>
        <translation>The equation &apos;%1&apos; cannot be read.

%2</translation>
    </message>
    <message>
        <source>tem %1 colunas, mas o mapeamento e os eixos usam %2</source>
        <translation>has %1 columns, but the mapping and the axes use %2</translation>
    </message>
    <message>
        <source>a equação tem aqui os parâmetros %1, e não %2 como no primeiro</source>
        <translation>the equation has the parameters %1 here, not %2 as in the first dataset</translation>
    </message>
    <message>
        <source>tem um perfil dinâmico, mas não há equação de perfil dinâmico</source>
        <translation>has a dynamic profile, but there is no dynamic profile equation</translation>
    </message>
    <message>
        <source>perfil dinâmico: %1</source>
        <translation>dynamic profile: %1</translation>
    </message>
    <message>
        <source>O parâmetro compartilhado &apos;%1&apos; não está nas equações (parâmetros: %2)</source>
        <translation>The shared parameter &apos;%1&apos; is not in the equations (parameters: %2)</translation>
    </message>
    <message>
        <source>O parâmetro &apos;%1&apos; é marcado ao mesmo tempo como compartilhado e como local</source>
        <translation>The parameter &apos;%1&apos; is marked both shared and local</translation>
    </message>
    <message>
        <source>Valores iniciais por conjunto para um parâmetro que as equações não têm: &apos;%1&apos; (parâmetros: %2)</source>
        <translation>Start values per dataset for a parameter the equations lack: &apos;%1&apos; (parameters: %2)</translation>
    </message>
    <message>
        <source>O parâmetro local &apos;%1&apos; tem %2 valores iniciais para %3 conjuntos de dados</source>
        <translation>The local parameter &apos;%1&apos; has %2 start values for %3 datasets</translation>
    </message>
    <message>
        <source>São necessárias pelo menos %1 linhas de dados para ajustar %1 valores; os conjuntos têm %2</source>
        <translation>At least %1 data rows are needed to fit %1 values; the datasets have %2</translation>
    </message>
    <message>
        <source>O ajuste global parou sem convergir: %1 (%2 avaliações)</source>
        <translation>The global fit stopped without converging: %1 (%2 evaluations)</translation>
    </message>
    <message>
        <source>não há equação de perfil dinâmico</source>
        <translation>there is no dynamic profile equation</translation>
    </message>
    <message>
        <source>Erro padrão de %1 = no limite; IC 95% = no limite</source>
        <translation>Standard error of %1 = at bound; 95% CI = at bound</translation>
    </message>
    <message>
        <source>y(0) = x0 + min(y) = %1 (min(y) = %2); %3</source>
        <translation>y(0) = x0 + min(y) = %1 (min(y) = %2); %3</translation>
    </message>
    <message>
        <source>%1 linhas para %2 parâmetros ajustados não deixam graus de liberdade bastantes</source>
        <translation>%1 rows for %2 fitted parameters do not leave enough degrees of freedom</translation>
    </message>
    <message>
        <source>os valores de y não variam</source>
        <translation>the y values do not vary</translation>
    </message>
    <message>
        <source>o modelo passa exatamente por todos os pontos: a soma dos quadrados é 0 e não tem logaritmo</source>
        <translation>the model passes exactly through every point: the sum of squares is 0 and has no logarithm</translation>
    </message>
    <message>
        <source>os números saíram do alcance da precisão dupla (dados muito pequenos ou muito grandes)</source>
        <translation>the numbers left the range of double precision (data too small or too large)</translation>
    </message>
    <message>
        <source>Figuras sem valor (indefinido): %1. Por quê: %2.</source>
        <translation>Figures without a value (undefined): %1. Why: %2.</translation>
    </message>
</context>
<context>
    <name>Global</name>
    <message>
        <source>Resultados do ajuste global</source>
        <translation>Global fit results</translation>
    </message>
    <message>
        <source>Parâmetros compartilhados</source>
        <translation>Shared parameters</translation>
    </message>
    <message>
        <source>Por conjunto</source>
        <translation>Per dataset</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Avisos: </source>
        <translation>Warnings: </translation>
    </message>
    <message>
        <source>Parâmetro</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>EP</source>
        <translation>SE</translation>
    </message>
    <message>
        <source>IC 95%</source>
        <translation>95% CI</translation>
    </message>
    <message>
        <source>Conjunto</source>
        <translation>Dataset</translation>
    </message>
    <message>
        <source>fixo</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>Sem intervalo de confiança</source>
        <translation>No confidence interval</translation>
    </message>
    <message>
        <source>Parâmetro da equação do perfil dinâmico</source>
        <translation>Parameter of the dynamic profile equation</translation>
    </message>
    <message>
        <source> Não convergiu: o ajuste parou no limite de avaliações e os valores não são uma solução.</source>
        <translation> Did not converge: the fit stopped at its evaluation limit and the values are not a solution.</translation>
    </message>
    <message>
        <source> Os valores iniciais foram buscados.</source>
        <translation> The start values were searched.</translation>
    </message>
    <message>
        <source>indefinido</source>
        <translation>undefined</translation>
    </message>
    <message>
        <source>Ajuste global</source>
        <translation>Global fit</translation>
    </message>
    <message>
        <source>Ajusta juntos os perfis selecionados na lista (Ctrl+clique ou Shift+clique seleciona vários), cada um com seu perfil dinâmico; os parâmetros marcados &quot;Compartilhado&quot; têm um valor para todos</source>
        <translation>Fits the profiles selected in the list together (Ctrl+click or Shift+click selects several), each with its own dynamic profile; parameters ticked &quot;Shared&quot; have one value for all</translation>
    </message>
    <message>
        <source>Ajustar globalmente</source>
        <translation>Fit globally</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Perfil dinâmico</source>
        <translation>Dynamic profile</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Selecione na lista os perfis do ajuste global (Ctrl+clique ou Shift+clique seleciona vários).</source>
        <translation>Select the profiles of the global fit in the list (Ctrl+click or Shift+click selects several).</translation>
    </message>
    <message>
        <source>O conjunto &apos;%1&apos; tem um perfil dinâmico, mas nenhuma equação de perfil dinâmico foi escolhida: marque &quot;Equação de perfil dinâmico&quot; e escolha a equação que converte o perfil em fatores.</source>
        <translation>Dataset &apos;%1&apos; has a dynamic profile, but no dynamic profile equation was chosen: tick &quot;Dynamic profile equation&quot; and choose the equation that turns the profile into factors.</translation>
    </message>
    <message>
        <source>Este ajuste não usa pesos: escolha &quot;Nenhum&quot; em Peso para ajustar os parâmetros da equação do perfil dinâmico.</source>
        <translation>This fit does not use weights: choose &quot;None&quot; under Weight to fit the parameters of the dynamic profile equation.</translation>
    </message>
    <message>
        <source>O ajuste global não usa pesos: escolha &quot;Nenhum&quot; em Peso.</source>
        <translation>The global fit does not use weights: choose &quot;None&quot; under Weight.</translation>
    </message>
    <message>
        <source>Equação do perfil dinâmico: </source>
        <translation>Dynamic profile equation: </translation>
    </message>
    <message>
        <source>O perfil de dados &apos;%1&apos; não pôde ser lido: %2</source>
        <translation>The data profile &apos;%1&apos; could not be read: %2</translation>
    </message>
    <message>
        <source>Os parâmetros das equações não puderam ser listados: %1</source>
        <translation>The parameters of the equations could not be listed: %1</translation>
    </message>
    <message>
        <source>%1 conjuntos, %2 linhas, %3 valores ajustados, %8 avaliações.
R² = %4, R² (ajustado) = %5, RMSE = %6, AICc = %7.</source>
        <translation>%1 datasets, %2 rows, %3 values fitted, %8 evaluations.
R² = %4, R² (adjusted) = %5, RMSE = %6, AICc = %7.</translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>CSV com ; e vírgula decimal, para planilhas em português|*.csv</source>
        <translation>CSV with ; and decimal commas, for Portuguese spreadsheets|*.csv</translation>
    </message>
    <message>
        <source>CSV com , e ponto decimal, para planilhas em inglês|*.csv</source>
        <translation>CSV with , and decimal points, for English spreadsheets|*.csv</translation>
    </message>
    <message>
        <source>Arquivos CSV (.csv)|*.csv</source>
        <translation>CSV files (.csv)|*.csv</translation>
    </message>
    <message>
        <source>Arquivos do excel (.xlsx)|*.xlsx</source>
        <translation>Excel files (.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>Arquivos do excel (.xls)|*.xls;*.xlsx</source>
        <translation>Excel files (.xls)|*.xls;*.xlsx</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Ajuda e Créditos</source>
        <translation>Help and Credits</translation>
    </message>
    <message>
        <source>
&lt;h2&gt;Como usar o Parvela&lt;/h2&gt;
&lt;ol&gt;
&lt;li&gt;&lt;b&gt;Importar ou Digitar dados&lt;/b&gt;: digite os valores na tabela, cole-os de uma planilha
(Ctrl+V) ou importe um arquivo CSV ou de planilha. Cada coluna é um parâmetro medido;
use &lt;i&gt;Salvar Perfil&lt;/i&gt; para guardar a tabela como perfil de dados.&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Desenvolver Modelos&lt;/b&gt;: escolha o perfil como fonte de dados, as colunas dos eixos X e Y
(clique nos rótulos dos eixos) e confira o &lt;i&gt;Mapeamento&lt;/i&gt;: cada coluna recebe um símbolo
(x, y, z, ...) que pode ser usado na equação.&lt;/li&gt;
&lt;li&gt;Escreva a equação ou dê um duplo clique numa equação da biblioteca e clique em
&lt;b&gt;Ajustar Modelo&lt;/b&gt;. Os parâmetros são encontrados pelo método de Levenberg–Marquardt.&lt;/li&gt;
&lt;li&gt;O &lt;b&gt;Relatório Geral&lt;/b&gt; mostra os valores ajustados, R², R² ajustado e o erro médio;
a tabela de resultados pode ser exportada para CSV ou planilha.&lt;/li&gt;
&lt;/ol&gt;

&lt;h2&gt;A linguagem das equações&lt;/h2&gt;
&lt;p&gt;Uma equação é uma atribuição ao símbolo &lt;code&gt;y&lt;/code&gt;: &lt;span class=&quot;eq&quot;&gt;y = a + b*x&lt;/span&gt;.
Os símbolos do mapeamento recebem os valores de cada linha de dados; todo outro nome na equação
é um parâmetro a ajustar (cada um começa em 1).&lt;/p&gt;
&lt;table&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Operadores&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;+ - * /&lt;/code&gt; e parênteses; use &lt;code&gt;pow(x, 2)&lt;/code&gt; para potências.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Colchetes&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;[ ]&lt;/code&gt; e &lt;code&gt;{ }&lt;/code&gt; valem como parênteses numa equação.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Funções&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;exp ln log log10 sqrt pow sin cos tan asin acos atan sinh cosh tanh
floor ceil pi() deg2rad rad2deg&lt;/code&gt;&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Agrupadores&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;max(x) min(x) avg(x) sum(x)&lt;/code&gt;: o máximo, mínimo, média e soma
da coluna mapeada para o símbolo.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Derivadas&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Uma equação em &lt;code&gt;y&apos;&lt;/code&gt; é um modelo diferencial, integrado por Runge–Kutta
de 4ª ordem com passo 0,25. A integração parte de &lt;code&gt;y(0) = x0 + min(y)&lt;/code&gt;: o parâmetro &lt;code&gt;x0&lt;/code&gt;,
ajustado junto com os outros, é &lt;code&gt;y(0) − min(y)&lt;/code&gt;, e não o valor inicial em si. O relatório dá também
&lt;code&gt;y(0)&lt;/code&gt;, com o erro padrão e o intervalo de &lt;code&gt;x0&lt;/code&gt; (min(y) é dado, não estimado).&lt;/td&gt;&lt;/tr&gt;
&lt;/table&gt;
&lt;p class=&quot;note&quot;&gt;Atenção ao sinal no início de uma expressão: o sinal vale para toda a expressão que o segue,
então &lt;code&gt;-a + b&lt;/code&gt; é lido como &lt;code&gt;-(a + b)&lt;/code&gt;. Escreva &lt;code&gt;b - a&lt;/code&gt; ou &lt;code&gt;(-a) + b&lt;/code&gt;.
O separador decimal é sempre o ponto: &lt;code&gt;0.5&lt;/code&gt;.&lt;/p&gt;

&lt;h2&gt;Exemplos&lt;/h2&gt;
&lt;p&gt;O banco de dados vem com uma pequena biblioteca de exemplos, que aparece nas listas de equações e de perfis:&lt;/p&gt;
&lt;table&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Linear&lt;/b&gt;&lt;/td&gt;&lt;td class=&quot;eq&quot;&gt;y = a + b*x&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Gompertz modificado&lt;/b&gt;&lt;/td&gt;&lt;td&gt;crescimento com fase lag: parâmetros y0, a (aumento), mu (taxa) e lag.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Logístico modificado&lt;/b&gt;&lt;/td&gt;&lt;td&gt;a mesma forma sigmoidal com o modelo logístico.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Baranyi-Roberts&lt;/b&gt;&lt;/td&gt;&lt;td&gt;crescimento com fase lag e população máxima ymax.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Inativação log-linear&lt;/b&gt;&lt;/td&gt;&lt;td class=&quot;eq&quot;&gt;y = y0 - k*x&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Inativação de Weibull&lt;/b&gt;&lt;/td&gt;&lt;td class=&quot;eq&quot;&gt;y = y0 - pow(1.0*x/delta, p)&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Crescimento (diferencial)&lt;/b&gt;&lt;/td&gt;&lt;td class=&quot;eq&quot;&gt;y&apos; = mu*(1 - pow(10, y - ymax))&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Fator de temperatura&lt;/b&gt;&lt;/td&gt;&lt;td&gt;equação de perfil dinâmico (raiz quadrada) para a página de modelos secundários.&lt;/td&gt;&lt;/tr&gt;
&lt;/table&gt;
&lt;p&gt;&lt;b&gt;Para experimentar:&lt;/b&gt; em &lt;i&gt;Desenvolver Modelos&lt;/i&gt;, escolha o perfil
&lt;i&gt;Exemplo: crescimento a 25 °C (Gompertz)&lt;/i&gt; como fonte de dados, dê um duplo clique em
&lt;i&gt;Gompertz modificado&lt;/i&gt; e clique em &lt;i&gt;Ajustar Modelo&lt;/i&gt;. Em &lt;i&gt;Modelos Secundários&lt;/i&gt;, o perfil
&lt;i&gt;Exemplo: histórico de temperatura&lt;/i&gt; com a equação &lt;i&gt;Fator de temperatura&lt;/i&gt; forma um perfil dinâmico
que multiplica a taxa do modelo diferencial a cada passo da integração.&lt;/p&gt;
&lt;p class=&quot;note&quot;&gt;Outras formas úteis: exponencial &lt;code&gt;y = a*exp(b*x)&lt;/code&gt;, potência &lt;code&gt;y = a*pow(x, b)&lt;/code&gt;,
decaimento de primeira ordem &lt;code&gt;y&apos; = 0 - k*y&lt;/code&gt;. Salve suas equações com &lt;i&gt;Salvar Equação&lt;/i&gt;.&lt;/p&gt;

&lt;h2&gt;Muitas curvas de uma vez: ajuste em lote e modelo secundário&lt;/h2&gt;
&lt;p&gt;Um estudo de crescimento tem várias curvas, por exemplo uma por temperatura. O método de dois passos
ajusta um modelo primário a cada curva e depois um modelo secundário às taxas obtidas, contra a
temperatura. Exemplo com três curvas de Gompertz a 10, 20 e 30 °C (os arquivos
&lt;code&gt;curva_10C.csv&lt;/code&gt;, &lt;code&gt;curva_20C.csv&lt;/code&gt; e &lt;code&gt;curva_30C.csv&lt;/code&gt; da pasta
&lt;code&gt;examples/dois-passos&lt;/code&gt;, cujas taxas seguem o modelo de Ratkowsky com Tmin = 2 °C):&lt;/p&gt;
&lt;ol&gt;
&lt;li&gt;&lt;b&gt;Importar ou Digitar dados&lt;/b&gt;: importe cada arquivo e salve-o como perfil
(&lt;i&gt;Curva 10 °C&lt;/i&gt;, &lt;i&gt;Curva 20 °C&lt;/i&gt;, &lt;i&gt;Curva 30 °C&lt;/i&gt;).&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Modelos Primários&lt;/b&gt;: dê um duplo clique em &lt;i&gt;Gompertz modificado&lt;/i&gt;; a tabela
&lt;i&gt;Parâmetros do ajuste&lt;/i&gt; traz os valores iniciais e limites guardados com a equação. Selecione as três
curvas na lista de perfis com Ctrl+clique (ou Shift+clique) e clique em &lt;b&gt;Ajustar em lote&lt;/b&gt;. A janela de
progresso mostra o perfil em ajuste e permite &lt;i&gt;Cancelar&lt;/i&gt;; um perfil que não pode ser ajustado recebe uma
linha dizendo por quê, e os outros seguem.&lt;/li&gt;
&lt;li&gt;A tabela &lt;b&gt;Resultados do lote&lt;/b&gt; tem uma linha por perfil: cada parâmetro com seu erro padrão (EP),
o intervalo de 95% na dica da célula, R², RMSE, AICc e a situação do ajuste. Linhas com avisos ficam em
amarelo, as que falharam em vermelho. Um duplo clique numa linha (ou &lt;i&gt;Abrir perfil&lt;/i&gt;) mostra o gráfico
do perfil com a curva ajustada e abre o seu relatório.&lt;/li&gt;
&lt;li&gt;Clique em &lt;b&gt;Salvar resultados como perfil&lt;/b&gt; e dê um nome, por exemplo &lt;i&gt;Taxas&lt;/i&gt;. O novo perfil tem
uma linha por curva ajustada: a coluna &lt;i&gt;Perfil&lt;/i&gt; com o id do perfil de origem, e cada parâmetro com a
coluna do seu erro padrão (&lt;i&gt;mu&lt;/i&gt;, &lt;i&gt;EP mu&lt;/i&gt;, ...).&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Importar ou Digitar dados&lt;/b&gt;: abra o perfil &lt;i&gt;Taxas&lt;/i&gt;, acrescente a coluna &lt;i&gt;T&lt;/i&gt; com a
temperatura de cada linha (10, 20, 30) e salve.&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Desenvolver Modelos&lt;/b&gt;: escolha &lt;i&gt;Taxas&lt;/i&gt; como fonte de dados, o eixo X na coluna &lt;i&gt;T&lt;/i&gt; e o
eixo Y na coluna &lt;i&gt;mu&lt;/i&gt;. No &lt;i&gt;Mapeamento&lt;/i&gt;, dê à coluna &lt;i&gt;T&lt;/i&gt; o símbolo &lt;code&gt;x&lt;/code&gt; e apague o
símbolo da coluna &lt;i&gt;Perfil&lt;/i&gt;. Dê um duplo clique em &lt;i&gt;Ratkowsky (raiz quadrada)&lt;/i&gt;,
&lt;span class=&quot;eq&quot;&gt;y = (b*(x - tmin))*(b*(x - tmin))&lt;/span&gt;, e em &lt;b&gt;Peso&lt;/b&gt; escolha
&lt;i&gt;EP mu (erros padrão: peso 1/EP²)&lt;/i&gt;: cada taxa pesa 1/EP² da sua estimativa. Clique em
&lt;b&gt;Ajustar Modelo&lt;/b&gt;.&lt;/li&gt;
&lt;li&gt;O relatório dá &lt;code&gt;tmin&lt;/code&gt;, a temperatura mínima de crescimento, com seu erro padrão e intervalo
de 95% (nos dados do exemplo, cerca de 1,8 °C, com um intervalo que contém os 2 °C verdadeiros). Com mais
temperaturas ou réplicas o intervalo fica mais estreito. Para taxas que passam por um ótimo, use o
&lt;i&gt;Modelo cardinal de temperatura (CTMI)&lt;/i&gt;.&lt;/li&gt;
&lt;/ol&gt;
&lt;p class=&quot;note&quot;&gt;O peso também pode ser uma coluna de pesos (cada linha pesa o valor da coluna). Pesos
devem ser números maiores que zero; um peso inválido recusa o ajuste com uma mensagem que aponta a linha.&lt;/p&gt;

&lt;h2&gt;Créditos&lt;/h2&gt;
&lt;p&gt;Parvela — ajuste de dados a equações. Ajuste por mínimos quadrados (Levenberg–Marquardt),
banco de dados SQLite e interface Qt.&lt;/p&gt;
</source>
        <translation>
&lt;h2&gt;How to use Parvela&lt;/h2&gt;
&lt;ol&gt;
&lt;li&gt;&lt;b&gt;Load your model&apos;s data&lt;/b&gt;: type the values into the table, paste them from a spreadsheet
(Ctrl+V) or import a CSV or spreadsheet file. Each column is a measured parameter;
use &lt;i&gt;Save Profile&lt;/i&gt; to keep the table as a data profile.&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Create Models&lt;/b&gt;: choose the profile as the data source, the columns of the X and Y axes
(click the axis labels) and check the &lt;i&gt;Mapping&lt;/i&gt;: each column gets a symbol
(x, y, z, ...) that the equation can use.&lt;/li&gt;
&lt;li&gt;Type the equation or double-click an equation of the library, then click
&lt;b&gt;Fit Model&lt;/b&gt;. The parameters are found by the Levenberg–Marquardt method.&lt;/li&gt;
&lt;li&gt;The &lt;b&gt;General Report&lt;/b&gt; shows the fitted values, R², adjusted R² and the mean error;
the result table can be exported to CSV or to a spreadsheet.&lt;/li&gt;
&lt;/ol&gt;

&lt;h2&gt;The equation language&lt;/h2&gt;
&lt;p&gt;An equation is an assignment to the symbol &lt;code&gt;y&lt;/code&gt;: &lt;span class=&quot;eq&quot;&gt;y = a + b*x&lt;/span&gt;.
The symbols of the mapping take the values of each data row; every other name in the equation
is a parameter to fit (each one starts at 1).&lt;/p&gt;
&lt;table&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Operators&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;+ - * /&lt;/code&gt; and parentheses; use &lt;code&gt;pow(x, 2)&lt;/code&gt; for powers.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Brackets&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;[ ]&lt;/code&gt; and &lt;code&gt;{ }&lt;/code&gt; work as parentheses in an equation.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Functions&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;exp ln log log10 sqrt pow sin cos tan asin acos atan sinh cosh tanh
floor ceil pi() deg2rad rad2deg&lt;/code&gt;&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Aggregates&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;max(x) min(x) avg(x) sum(x)&lt;/code&gt;: the maximum, minimum, mean and sum
of the column mapped to the symbol.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Derivatives&lt;/b&gt;&lt;/td&gt;&lt;td&gt;An equation in &lt;code&gt;y&apos;&lt;/code&gt; is a differential model, integrated by a fourth-order
Runge–Kutta method with step 0.25. The integration starts from &lt;code&gt;y(0) = x0 + min(y)&lt;/code&gt;: the parameter
&lt;code&gt;x0&lt;/code&gt;, fitted together with the others, is &lt;code&gt;y(0) − min(y)&lt;/code&gt;, not the initial value itself. The report
also gives &lt;code&gt;y(0)&lt;/code&gt;, with the standard error and interval of &lt;code&gt;x0&lt;/code&gt; (min(y) is data, not estimated).&lt;/td&gt;&lt;/tr&gt;
&lt;/table&gt;
&lt;p class=&quot;note&quot;&gt;Mind a sign at the start of an expression: the sign applies to the whole expression after it,
so &lt;code&gt;-a + b&lt;/code&gt; is read as &lt;code&gt;-(a + b)&lt;/code&gt;. Write &lt;code&gt;b - a&lt;/code&gt; or &lt;code&gt;(-a) + b&lt;/code&gt;.
The decimal separator is always the point: &lt;code&gt;0.5&lt;/code&gt;.&lt;/p&gt;

&lt;h2&gt;Examples&lt;/h2&gt;
&lt;p&gt;The database comes with a small library of examples, which appears in the equation and profile lists
(under their Portuguese names):&lt;/p&gt;
&lt;table&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Linear&lt;/b&gt;&lt;/td&gt;&lt;td class=&quot;eq&quot;&gt;y = a + b*x&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Gompertz modificado&lt;/b&gt;&lt;/td&gt;&lt;td&gt;growth with a lag phase: parameters y0, a (increase), mu (rate) and lag.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Logístico modificado&lt;/b&gt;&lt;/td&gt;&lt;td&gt;the same sigmoid shape with the logistic model.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Baranyi-Roberts&lt;/b&gt;&lt;/td&gt;&lt;td&gt;growth with a lag phase and a maximum population ymax.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Inativação log-linear&lt;/b&gt;&lt;/td&gt;&lt;td class=&quot;eq&quot;&gt;y = y0 - k*x&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Inativação de Weibull&lt;/b&gt;&lt;/td&gt;&lt;td class=&quot;eq&quot;&gt;y = y0 - pow(1.0*x/delta, p)&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Crescimento (diferencial)&lt;/b&gt;&lt;/td&gt;&lt;td class=&quot;eq&quot;&gt;y&apos; = mu*(1 - pow(10, y - ymax))&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Fator de temperatura&lt;/b&gt;&lt;/td&gt;&lt;td&gt;a dynamic profile equation (square root) for the Dynamic Models page.&lt;/td&gt;&lt;/tr&gt;
&lt;/table&gt;
&lt;p&gt;&lt;b&gt;To try it:&lt;/b&gt; in &lt;i&gt;Create Models&lt;/i&gt;, choose the profile
&lt;i&gt;Exemplo: crescimento a 25 °C (Gompertz)&lt;/i&gt; as the data source, double-click
&lt;i&gt;Gompertz modificado&lt;/i&gt; and click &lt;i&gt;Fit Model&lt;/i&gt;. In &lt;i&gt;Dynamic Models&lt;/i&gt;, the profile
&lt;i&gt;Exemplo: histórico de temperatura&lt;/i&gt; with the equation &lt;i&gt;Fator de temperatura&lt;/i&gt; makes a dynamic profile
that multiplies the rate of the differential model at every integration step.&lt;/p&gt;
&lt;p class=&quot;note&quot;&gt;Other useful forms: exponential &lt;code&gt;y = a*exp(b*x)&lt;/code&gt;, power &lt;code&gt;y = a*pow(x, b)&lt;/code&gt;,
first-order decay &lt;code&gt;y&apos; = 0 - k*y&lt;/code&gt;. Save your equations with &lt;i&gt;Save Equation&lt;/i&gt;.&lt;/p&gt;

&lt;h2&gt;Many curves at once: batch fit and secondary model&lt;/h2&gt;
&lt;p&gt;A growth study has several curves, for example one per temperature. The two-step method
fits a primary model to each curve and then a secondary model to the rates obtained, against the
temperature. Example with three Gompertz curves at 10, 20 and 30 °C (the files
&lt;code&gt;curva_10C.csv&lt;/code&gt;, &lt;code&gt;curva_20C.csv&lt;/code&gt; and &lt;code&gt;curva_30C.csv&lt;/code&gt; of the folder
&lt;code&gt;examples/dois-passos&lt;/code&gt;, whose rates follow the Ratkowsky model with Tmin = 2 °C):&lt;/p&gt;
&lt;ol&gt;
&lt;li&gt;&lt;b&gt;Load your model&apos;s data&lt;/b&gt;: import each file and save it as a profile
(&lt;i&gt;Curve 10 °C&lt;/i&gt;, &lt;i&gt;Curve 20 °C&lt;/i&gt;, &lt;i&gt;Curve 30 °C&lt;/i&gt;).&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Static Models&lt;/b&gt;: double-click &lt;i&gt;Gompertz modificado&lt;/i&gt;; the &lt;i&gt;Fit parameters&lt;/i&gt;
table brings the start values and bounds stored with the equation. Select the three
curves in the list of profiles with Ctrl+click (or Shift+click) and click &lt;b&gt;Batch fit&lt;/b&gt;. The progress
window shows the profile being fitted and lets you &lt;i&gt;Cancel&lt;/i&gt;; a profile that cannot be fitted gets a
row saying why, and the others go on.&lt;/li&gt;
&lt;li&gt;The &lt;b&gt;Batch results&lt;/b&gt; table has one row per profile: each parameter with its standard error (EP),
the 95% interval in the cell&apos;s tooltip, R², RMSE, AICc and the status of the fit. Rows with warnings are
yellow, those that failed red. A double click on a row (or &lt;i&gt;Open profile&lt;/i&gt;) shows the chart
of the profile with the fitted curve and opens its report.&lt;/li&gt;
&lt;li&gt;Click &lt;b&gt;Save results as profile&lt;/b&gt; and give a name, for example &lt;i&gt;Rates&lt;/i&gt;. The new profile has
one row per fitted curve: the column &lt;i&gt;Perfil&lt;/i&gt; with the id of the source profile, and each parameter with the
column of its standard error (&lt;i&gt;mu&lt;/i&gt;, &lt;i&gt;EP mu&lt;/i&gt;, ...).&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Load your model&apos;s data&lt;/b&gt;: open the profile &lt;i&gt;Rates&lt;/i&gt;, add the column &lt;i&gt;T&lt;/i&gt; with the
temperature of each row (10, 20, 30) and save.&lt;/li&gt;
&lt;li&gt;&lt;b&gt;Create Models&lt;/b&gt;: choose &lt;i&gt;Rates&lt;/i&gt; as the data source, the X axis on the column &lt;i&gt;T&lt;/i&gt; and the
Y axis on the column &lt;i&gt;mu&lt;/i&gt;. In the &lt;i&gt;Mapping&lt;/i&gt;, give the column &lt;i&gt;T&lt;/i&gt; the symbol &lt;code&gt;x&lt;/code&gt; and erase
the symbol of the column &lt;i&gt;Perfil&lt;/i&gt;. Double-click &lt;i&gt;Ratkowsky (raiz quadrada)&lt;/i&gt;,
&lt;span class=&quot;eq&quot;&gt;y = (b*(x - tmin))*(b*(x - tmin))&lt;/span&gt;, and under &lt;b&gt;Weight&lt;/b&gt; choose
&lt;i&gt;EP mu (standard errors: weight 1/EP²)&lt;/i&gt;: each rate weighs 1/EP² of its estimate. Click
&lt;b&gt;Fit Model&lt;/b&gt;.&lt;/li&gt;
&lt;li&gt;The report gives &lt;code&gt;tmin&lt;/code&gt;, the minimum growth temperature, with its standard error and 95%
interval (on the example&apos;s data, about 1.8 °C, with an interval that holds the true 2 °C). With more
temperatures or replicates the interval gets narrower. For rates that pass through an optimum, use the
&lt;i&gt;Modelo cardinal de temperatura (CTMI)&lt;/i&gt;.&lt;/li&gt;
&lt;/ol&gt;
&lt;p class=&quot;note&quot;&gt;The weight can also be a column of weights (each row weighs the column&apos;s value). Weights
must be numbers greater than zero; an invalid weight refuses the fit with a message that points to the row.&lt;/p&gt;

&lt;h2&gt;Credits&lt;/h2&gt;
&lt;p&gt;Parvela — fitting data to equations. Least-squares fitting (Levenberg–Marquardt),
an SQLite database and a Qt interface.&lt;/p&gt;
</translation>
    </message>
</context>
<context>
    <name>Interpreter</name>
    <message>
        <source>Valor não encontrado: %1</source>
        <translation>Value not found: %1</translation>
    </message>
    <message>
        <source>O passo de integração deve ser um número positivo: %1</source>
        <translation>The integration step must be a positive number: %1</translation>
    </message>
    <message>
        <source>Trajetória grande demais: %1 passos</source>
        <translation>Trajectory too large: %1 steps</translation>
    </message>
    <message>
        <source>Tempo fora da trajetória: %1 (nenhuma trajetória calculada)</source>
        <translation>Time outside the trajectory: %1 (no trajectory computed)</translation>
    </message>
    <message>
        <source>Tempo fora da trajetória: %1 (a trajetória vai de 0 a %2)</source>
        <translation>Time outside the trajectory: %1 (the trajectory goes from 0 to %2)</translation>
    </message>
    <message>
        <source>Fora da faixa</source>
        <translation>Out of range</translation>
    </message>
</context>
<context>
    <name>Lists</name>
    <message>
        <source>%1 parâmetros, %2 linhas</source>
        <translation>%1 parameters, %2 rows</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>… (cortado: %1 caracteres ao todo)</source>
        <translation>… (cut: %1 characters in all)</translation>
    </message>
    <message>
        <source>Faltou memória: a operação foi interrompida; feche outros programas ou use menos dados e tente de novo. (%1)</source>
        <translation>Memory ran out: the operation was stopped; close other programs or use less data and try again. (%1)</translation>
    </message>
</context>
<context>
    <name>Models</name>
    <message>
        <source>Selecione um parâmetro</source>
        <translation>Choose a parameter</translation>
    </message>
    <message>
        <source>Parâmetros do ajuste</source>
        <translation>Fit parameters</translation>
    </message>
    <message>
        <source>Buscar valores iniciais</source>
        <translation>Search start values</translation>
    </message>
    <message>
        <source>Eixo X:</source>
        <translation>X axis:</translation>
    </message>
    <message>
        <source>Eixo Y:</source>
        <translation>Y axis:</translation>
    </message>
    <message>
        <source>Ajustar Modelo</source>
        <translation>Fit Model</translation>
    </message>
    <message>
        <source>Relatório Geral</source>
        <translation>General Report</translation>
    </message>
    <message>
        <source>Comparar com</source>
        <translation>Compare with</translation>
    </message>
    <message>
        <source>Perfis de dados</source>
        <translation>Data profiles</translation>
    </message>
    <message>
        <source>Perfil:</source>
        <translation>Profile:</translation>
    </message>
    <message>
        <source>O perfil de dados &apos;%1&apos; tem só uma coluna. Escolha um perfil com pelo menos duas colunas: uma para o eixo X e outra para o eixo Y.</source>
        <translation>The data profile &apos;%1&apos; has only one column. Choose a profile with at least two columns: one for the X axis and one for the Y axis.</translation>
    </message>
    <message>
        <source>Escolha as colunas dos eixos X e Y.</source>
        <translation>Choose the columns of the X and Y axes.</translation>
    </message>
    <message>
        <source>O perfil de dados &apos;%1&apos; tem %2 colunas; os eixos indicam as colunas %3 e %4.</source>
        <translation>The data profile &apos;%1&apos; has %2 columns; the axes name the columns %3 and %4.</translation>
    </message>
    <message>
        <source>Valor não numérico no perfil de dados &apos;%1&apos;, linha %2, coluna %3 (%4): &apos;%5&apos;</source>
        <translation>Value that is not a number in the data profile &apos;%1&apos;, row %2, column %3 (%4): &apos;%5&apos;</translation>
    </message>
    <message>
        <source>Resíduo</source>
        <translation>Residual</translation>
    </message>
    <message>
        <source>Equações</source>
        <translation>Equations</translation>
    </message>
    <message>
        <source>Equação:</source>
        <translation>Equation:</translation>
    </message>
    <message>
        <source>Modelos Primários</source>
        <translation>Static Models</translation>
    </message>
    <message>
        <source>Selecione um perfil de dados</source>
        <translation>Select a data profile</translation>
    </message>
    <message>
        <source>Selecione uma equação</source>
        <translation>Select an equation</translation>
    </message>
    <message>
        <source>Equação do perfil dinâmico: </source>
        <translation>Dynamic profile equation: </translation>
    </message>
    <message>
        <source>

Nada foi carregado.</source>
        <translation>

Nothing was loaded.</translation>
    </message>
    <message>
        <source>Modelo secundário</source>
        <translation>Secondary model</translation>
    </message>
    <message>
        <source>Fonte de dados do perfil dinâmico</source>
        <translation>Data source of the dynamic profile</translation>
    </message>
    <message>
        <source>Equação de perfil dinâmico</source>
        <translation>Dynamic profile equation</translation>
    </message>
    <message>
        <source>Modelos Secundários</source>
        <translation>Dynamic Models</translation>
    </message>
    <message>
        <source>Dados dinâmicos</source>
        <translation>Dynamic data</translation>
    </message>
    <message>
        <source>Perfil dinâmico</source>
        <translation>Dynamic profile</translation>
    </message>
    <message>
        <source>Selecione um perfil de dados e uma fonte de dados para perfil dinâmico</source>
        <translation>Select a data profile and a data source for the dynamic profile</translation>
    </message>
    <message>
        <source>Selecione uma equação de perfil dinâmico</source>
        <translation>Select a dynamic profile equation</translation>
    </message>
    <message>
        <source>O perfil dinâmico &apos;%1&apos; tem %2 coluna, menos que as %3 do perfil ajustado: cada variável do mapeamento precisa de uma coluna. Nada foi carregado.</source>
        <translation>The dynamic profile &apos;%1&apos; has %2 column, fewer than the %3 of the fitted profile: each variable of the mapping needs a column. Nothing was loaded.</translation>
    </message>
    <message>
        <source>O perfil dinâmico &apos;%1&apos; tem %2 colunas, menos que as %3 do perfil ajustado: cada variável do mapeamento precisa de uma coluna. Nada foi carregado.</source>
        <translation>The dynamic profile &apos;%1&apos; has %2 columns, fewer than the %3 of the fitted profile: each variable of the mapping needs a column. Nothing was loaded.</translation>
    </message>
    <message>
        <source>Perfil dinâmico &apos;%1&apos;: %2. Nada foi carregado.</source>
        <translation>Dynamic profile &apos;%1&apos;: %2. Nothing was loaded.</translation>
    </message>
    <message>
        <source>Peso:</source>
        <translation>Weight:</translation>
    </message>
    <message>
        <source>Nenhum</source>
        <translation>None</translation>
    </message>
    <message>
        <source>%1 (pesos)</source>
        <translation>%1 (weights)</translation>
    </message>
    <message>
        <source>%1 (erros padrão: peso 1/EP²)</source>
        <translation>%1 (standard errors: weight 1/EP²)</translation>
    </message>
    <message>
        <source>Mínimos quadrados ponderados: cada linha pesa o valor da coluna escolhida, ou 1/EP² quando a coluna guarda erros padrão. Pesos devem ser números maiores que zero.</source>
        <translation>Weighted least squares: each row weighs the chosen column&apos;s value, or 1/EP² when the column holds standard errors. Weights must be numbers greater than zero.</translation>
    </message>
    <message>
        <source>O perfil dinâmico escolhido para a previsão não está mais na lista.</source>
        <translation>The dynamic profile chosen for the prediction is no longer in the list.</translation>
    </message>
    <message>
        <source>Interpolar o perfil linearmente</source>
        <translation>Interpolate the profile linearly</translation>
    </message>
    <message>
        <source>Entre duas linhas do perfil dinâmico o fator segue a reta entre os fatores das duas; desmarcado, fica o da linha anterior</source>
        <translation>Between two rows of the dynamic profile the factor follows the line between their factors; unticked, it stays at the earlier row&apos;s</translation>
    </message>
    <message>
        <source>Procura valores iniciais de onde o ajuste chega mais perto dos dados e os põe na tabela; o ajuste fica para o link de ajuste</source>
        <translation>Searches for start values from which the fit comes closest to the data and puts them in the table; fitting is left to the fit link</translation>
    </message>
    <message>
        <source>Valores iniciais da melhor partida encontrada postos na tabela: %1. Nada foi ajustado: clique em &quot;%2&quot; para ajustar a partir deles.</source>
        <translation>Start values of the best start found put in the table: %1. Nothing was fitted: click &quot;%2&quot; to fit from them.</translation>
    </message>
    <message>
        <source>O conjunto de dados %1 não está no ajuste global: nada foi previsto.</source>
        <translation>Dataset %1 is not in the global fit: nothing was predicted.</translation>
    </message>
    <message>
        <source>O conjunto de dados &apos;%1&apos; não existe mais: foi apagado depois do ajuste global. Nada foi previsto; refaça o ajuste global.</source>
        <translation>The dataset &apos;%1&apos; no longer exists: it was deleted after the global fit. Nothing was predicted; run the global fit again.</translation>
    </message>
    <message>
        <source>O ajuste lê o perfil dinâmico em degraus: o valor de cada linha vale do tempo da linha até a linha seguinte.</source>
        <translation>The fit reads the dynamic profile as steps: each row&apos;s value holds from the row&apos;s time until the next row.</translation>
    </message>
    <message>
        <source>O ajuste lê o perfil dinâmico interpolado linearmente entre as linhas.</source>
        <translation>The fit reads the dynamic profile interpolated linearly between the rows.</translation>
    </message>
    <message>
        <source>Perfil dinâmico desenhado como está: sem equação de perfil dinâmico, o ajuste não o usa.</source>
        <translation>Dynamic profile drawn as it is: without a dynamic profile equation, the fit does not use it.</translation>
    </message>
    <message>
        <source>Fatores sobre os pontos: com os valores iniciais da tabela de parâmetros.</source>
        <translation>Factors over the points: with the parameter table&apos;s start values.</translation>
    </message>
    <message>
        <source>Fatores sobre os pontos: com os valores ajustados.</source>
        <translation>Factors over the points: with the fitted values.</translation>
    </message>
    <message>
        <source>Fatores sobre os pontos: da equação do perfil dinâmico.</source>
        <translation>Factors over the points: from the dynamic profile equation.</translation>
    </message>
    <message>
        <source>Os fatores do perfil dinâmico não puderam ser calculados com os valores iniciais da tabela: %1</source>
        <translation>The dynamic profile&apos;s factors could not be computed with the table&apos;s start values: %1</translation>
    </message>
    <message>
        <source>A busca não pôs valores iniciais na tabela: um parâmetro fixo guarda o seu, e um parâmetro local do ajuste global tem um valor por conjunto. Nada foi ajustado: &quot;%1&quot; ajusta.</source>
        <translation>The search put no start values in the table: a fixed parameter keeps its own, and a local parameter of a global fit has one value per dataset. Nothing was fitted: &quot;%1&quot; fits.</translation>
    </message>
</context>
<context>
    <name>Pages</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
<context>
    <name>Parameters</name>
    <message>
        <source>Parâmetro</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Valor inicial</source>
        <translation>Start value</translation>
    </message>
    <message>
        <source>Fixo</source>
        <translation>Fixed</translation>
    </message>
    <message>
        <source>Mínimo</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>Máximo</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>Valor de partida do ajuste; vazio: 1</source>
        <translation>Value the fit starts from; empty: 1</translation>
    </message>
    <message>
        <source>Marcado: o parâmetro fica no valor inicial e não é ajustado</source>
        <translation>Checked: the parameter stays at its start value and is not fitted</translation>
    </message>
    <message>
        <source>Vazio: sem limite</source>
        <translation>Empty: no bound</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos;: o valor inicial &apos;%2&apos; não é um número.</source>
        <translation>Parameter &apos;%1&apos;: the start value &apos;%2&apos; is not a number.</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos;: o mínimo &apos;%2&apos; não é um número.</source>
        <translation>Parameter &apos;%1&apos;: the minimum &apos;%2&apos; is not a number.</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos;: o máximo &apos;%2&apos; não é um número.</source>
        <translation>Parameter &apos;%1&apos;: the maximum &apos;%2&apos; is not a number.</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos;: o mínimo (%2) é maior que o máximo (%3).</source>
        <translation>Parameter &apos;%1&apos;: the minimum (%2) is greater than the maximum (%3).</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos;: o valor inicial %2 (vazio vale 1) está fora dos limites [%3; %4].</source>
        <translation>Parameter &apos;%1&apos;: the start value %2 (empty means 1) is outside the bounds [%3; %4].</translation>
    </message>
    <message>
        <source>Parâmetro &apos;%1&apos;: o valor inicial %2 está fora dos limites [%3; %4].</source>
        <translation>Parameter &apos;%1&apos;: the start value %2 is outside the bounds [%3; %4].</translation>
    </message>
    <message>
        <source>Compartilhado</source>
        <translation>Shared</translation>
    </message>
    <message>
        <source>Ajuste global: marcado, um valor para todos os conjuntos; desmarcado, um valor por conjunto</source>
        <translation>Global fit: ticked, one value for all datasets; unticked, one value per dataset</translation>
    </message>
    <message>
        <source>x0 = y(0) − min(y): a integração parte de y(0) = x0 + min(y); o relatório dá y(0)</source>
        <translation>x0 = y(0) − min(y): the integration starts from y(0) = x0 + min(y); the report gives y(0)</translation>
    </message>
</context>
<context>
    <name>Prediction</name>
    <message>
        <source>O intervalo da previsão precisa de números finitos (de %1 a %2, passo %3)</source>
        <translation>The span of the prediction needs finite numbers (from %1 to %2, step %3)</translation>
    </message>
    <message>
        <source>O passo da previsão não pode ser 0</source>
        <translation>The step of the prediction cannot be 0</translation>
    </message>
    <message>
        <source>O passo da previsão (%1) vai no sentido contrário: de %2 a %3 o passo deve ser positivo</source>
        <translation>The step of the prediction (%1) goes the other way: from %2 to %3 the step must be positive</translation>
    </message>
    <message>
        <source>O passo da previsão (%1) vai no sentido contrário: de %2 a %3 o passo deve ser negativo</source>
        <translation>The step of the prediction (%1) goes the other way: from %2 to %3 the step must be negative</translation>
    </message>
    <message>
        <source>A previsão de %1 a %2 com passo %3 teria %4 pontos; o limite é %5 pontos: use um passo maior</source>
        <translation>The prediction from %1 to %2 with step %3 would have %4 points; the limit is %5 points: use a larger step</translation>
    </message>
    <message>
        <source>Não há ajuste para prever</source>
        <translation>There is no fit to predict from</translation>
    </message>
    <message>
        <source>O perfil de dados está vazio</source>
        <translation>The data profile is empty</translation>
    </message>
    <message>
        <source>As colunas dos eixos X e Y não estão no perfil de dados</source>
        <translation>The columns of the X and Y axes are not in the data profile</translation>
    </message>
    <message>
        <source>A integração do modelo diferencial começa no tempo 0: a previsão não pode começar em %1</source>
        <translation>The differential model&apos;s integration starts at time 0: the prediction cannot start at %1</translation>
    </message>
    <message>
        <source>O número de reamostragens deve ser positivo, não %1</source>
        <translation>The number of resamples must be positive, not %1</translation>
    </message>
    <message>
        <source>O nível a alcançar deve ser um número finito</source>
        <translation>The level to reach must be a finite number</translation>
    </message>
    <message>
        <source>Outro perfil dinâmico só muda a previsão de um modelo diferencial (y&apos; = ...)</source>
        <translation>Another dynamic profile only changes the prediction of a differential model (y&apos; = ...)</translation>
    </message>
    <message>
        <source>Perfil dinâmico da previsão: %1</source>
        <translation>The prediction&apos;s dynamic profile: %1</translation>
    </message>
    <message>
        <source>O modelo não pôde ser avaliado na previsão: %1</source>
        <translation>The model could not be evaluated in the prediction: %1</translation>
    </message>
    <message>
        <source>A curva não chega a y = %1 entre x = %2 e x = %3</source>
        <translation>The curve does not reach y = %1 between x = %2 and x = %3</translation>
    </message>
    <message>
        <source>O ajuste não tem graus de liberdade (%1 linhas para %2 parâmetros): as faixas não podem ser calculadas</source>
        <translation>The fit has no degrees of freedom (%1 rows for %2 parameters): the bands cannot be computed</translation>
    </message>
    <message>
        <source>O erro padrão de &apos;%1&apos; não está definido: as faixas pelo método delta não podem ser calculadas; a reamostragem (bootstrap) ainda pode dá-las</source>
        <translation>The standard error of &apos;%1&apos; is not defined: the bands cannot be computed by the delta method; resampling (bootstrap) can still give them</translation>
    </message>
    <message>
        <source>A correlação entre &apos;%1&apos; e &apos;%2&apos; não está definida: as faixas pelo método delta não podem ser calculadas</source>
        <translation>The correlation between &apos;%1&apos; and &apos;%2&apos; is not defined: the bands cannot be computed by the delta method</translation>
    </message>
    <message>
        <source>A curva está plana onde chega ao nível: o intervalo do tempo não pode ser calculado</source>
        <translation>The curve is flat where it reaches the level: the interval of the time cannot be computed</translation>
    </message>
    <message>
        <source>O ajuste não traz os valores do modelo de cada linha: a reamostragem não pode ser feita</source>
        <translation>The fit does not hold the model&apos;s value of each row: the resampling cannot be done</translation>
    </message>
    <message>
        <source>Só %1 das %2 reamostragens deram um ajuste convergido: poucas para as faixas</source>
        <translation>Only %1 of the %2 resamples gave a converged fit: too few for the bands</translation>
    </message>
    <message>
        <source>%1 das %2 reamostragens não deram um ajuste convergido e ficaram de fora das faixas</source>
        <translation>%1 of the %2 resamples did not give a converged fit and were left out of the bands</translation>
    </message>
    <message>
        <source>Poucas reamostragens chegaram ao nível: o intervalo do tempo não pode ser calculado</source>
        <translation>Too few resamples reached the level: the interval of the time cannot be computed</translation>
    </message>
    <message>
        <source>Em %1 das %2 reamostragens a curva não chegou ao nível dentro do intervalo; o intervalo do tempo usa as demais</source>
        <translation>In %1 of the %2 resamples the curve did not reach the level within the span; the interval of the time uses the others</translation>
    </message>
    <message>
        <source>Previsão cancelada</source>
        <translation>Prediction cancelled</translation>
    </message>
    <message>
        <source>Previsão</source>
        <translation>Prediction</translation>
    </message>
    <message>
        <source>Prever de</source>
        <translation>Predict from</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
    <message>
        <source>passo</source>
        <translation>step</translation>
    </message>
    <message>
        <source>Os valores de x da previsão: do primeiro ao último, de passo em passo</source>
        <translation>The x values of the prediction: from the first to the last, step by step</translation>
    </message>
    <message>
        <source>Banda de previsão</source>
        <translation>Prediction band</translation>
    </message>
    <message>
        <source>Também a faixa de 95% de uma nova observação, mais larga que a da curva</source>
        <translation>Also the 95% band of a new observation, wider than the curve&apos;s</translation>
    </message>
    <message>
        <source>Bootstrap</source>
        <translation>Bootstrap</translation>
    </message>
    <message>
        <source>Faixas pelos percentis de reajustes com resíduos reamostrados, em vez do método delta; a mesma semente dá as mesmas faixas</source>
        <translation>Bands from the percentiles of refits to resampled residuals instead of the delta method; the same seed gives the same bands</translation>
    </message>
    <message>
        <source>reamostragens</source>
        <translation>resamples</translation>
    </message>
    <message>
        <source>semente</source>
        <translation>seed</translation>
    </message>
    <message>
        <source>Alcançar y =</source>
        <translation>Reach y =</translation>
    </message>
    <message>
        <source>O x em que a curva chega primeiro a este valor, com seu intervalo de 95%; vazio: nenhum</source>
        <translation>The x at which the curve first reaches this value, with its 95% interval; empty: none</translation>
    </message>
    <message>
        <source>subida sobre y(0)</source>
        <translation>rise over y(0)</translation>
    </message>
    <message>
        <source>O valor é uma subida sobre a curva em x = 0: y(0) + valor</source>
        <translation>The value is a rise over the curve at x = 0: y(0) + value</translation>
    </message>
    <message>
        <source>Outro perfil dinâmico</source>
        <translation>Other dynamic profile</translation>
    </message>
    <message>
        <source>O perfil dinâmico da previsão, com a equação de perfil do ajuste; só para um modelo diferencial ajustado com equação de perfil dinâmico</source>
        <translation>The dynamic profile of the prediction, rated by the fit&apos;s profile equation; only for a differential model fitted with a dynamic profile equation</translation>
    </message>
    <message>
        <source>O do ajuste</source>
        <translation>The fitted one</translation>
    </message>
    <message>
        <source>Prever</source>
        <translation>Predict</translation>
    </message>
    <message>
        <source>Limpar previsão</source>
        <translation>Clear prediction</translation>
    </message>
    <message>
        <source>Exportar previsão</source>
        <translation>Export prediction</translation>
    </message>
    <message>
        <source>Copia a tabela da previsão (x, y e as faixas) como texto separado por tabulações</source>
        <translation>Copies the prediction table (x, y and the bands) as tab-separated text</translation>
    </message>
    <message>
        <source>Ajuste o modelo antes de prever.</source>
        <translation>Fit the model before predicting.</translation>
    </message>
    <message>
        <source>Faça uma previsão antes de exportá-la.</source>
        <translation>Make a prediction before exporting it.</translation>
    </message>
    <message>
        <source>Previsão, campo &quot;%1&quot;: &apos;%2&apos; não é um número.</source>
        <translation>Prediction, field &quot;%1&quot;: &apos;%2&apos; is not a number.</translation>
    </message>
    <message>
        <source>Previsão, campo &quot;semente&quot;: &apos;%1&apos; não é um número inteiro de 0 a 18446744073709551615.</source>
        <translation>Prediction, field &quot;seed&quot;: &apos;%1&apos; is not a whole number from 0 to 18446744073709551615.</translation>
    </message>
    <message>
        <source>y = %1 alcançado em x = %2 (IC 95%: [%3, %4])</source>
        <translation>y = %1 reached at x = %2 (95% CI: [%3, %4])</translation>
    </message>
    <message>
        <source>y = %1 alcançado em x = %2. %3</source>
        <translation>y = %1 reached at x = %2. %3</translation>
    </message>
    <message>
        <source>%1 pontos de x = %2 a %3; faixas de 95% pelo método delta</source>
        <translation>%1 points from x = %2 to %3; 95% bands by the delta method</translation>
    </message>
    <message>
        <source>%1 pontos de x = %2 a %3; faixas de 95% por bootstrap (%4 reamostragens, semente %5)</source>
        <translation>%1 points from x = %2 to %3; 95% bands by bootstrap (%4 resamples, seed %5)</translation>
    </message>
    <message>
        <source>IC 95% da previsão</source>
        <translation>95% CI of the prediction</translation>
    </message>
    <message>
        <source>Banda de previsão 95%</source>
        <translation>95% prediction band</translation>
    </message>
    <message>
        <source>Nível alcançado</source>
        <translation>Level reached</translation>
    </message>
    <message>
        <source>IC 95% do tempo</source>
        <translation>95% CI of the time</translation>
    </message>
    <message>
        <source>IC 95% inferior</source>
        <translation>95% CI lower</translation>
    </message>
    <message>
        <source>IC 95% superior</source>
        <translation>95% CI upper</translation>
    </message>
    <message>
        <source>Previsão 95% inferior</source>
        <translation>95% prediction lower</translation>
    </message>
    <message>
        <source>Previsão 95% superior</source>
        <translation>95% prediction upper</translation>
    </message>
    <message>
        <source>Sob o perfil dinâmico %1</source>
        <translation>Under the dynamic profile %1</translation>
    </message>
    <message>
        <source>O ajuste global não tem o conjunto de dados %1 (são %2)</source>
        <translation>The global fit has no dataset %1 (there are %2)</translation>
    </message>
    <message>
        <source>Grava a tabela da previsão (x, y e as faixas) num arquivo CSV ou .xlsx</source>
        <translation>Writes the prediction table (x, y and the bands) to a CSV or .xlsx file</translation>
    </message>
    <message>
        <source>Copiar previsão</source>
        <translation>Copy prediction</translation>
    </message>
    <message>
        <source>Tabela CSV ou Excel (.csv, .xlsx)|*.csv;*.xlsx</source>
        <translation>CSV or Excel table (.csv, .xlsx)|*.csv;*.xlsx</translation>
    </message>
    <message>
        <source>Previsão gravada em &apos;%1&apos;.</source>
        <translation>Prediction written to &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>O conjunto de dados do ajuste global de que a previsão parte; de início, o escolhido nos resultados</source>
        <translation>The global fit&apos;s dataset the prediction starts from; at first, the one chosen in the results</translation>
    </message>
    <message>
        <source>Conjunto de dados: %1</source>
        <translation>Dataset: %1</translation>
    </message>
    <message>
        <source>Conjunto</source>
        <translation>Dataset</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Resíduo</source>
        <translation>Residual</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Copiar relatório</source>
        <translation>Copy report</translation>
    </message>
    <message>
        <source>Salvar PDF</source>
        <translation>Save PDF</translation>
    </message>
    <message>
        <source>Exportar (Excel)</source>
        <translation>Export (Excel)</translation>
    </message>
    <message>
        <source>Exportar (CSV)</source>
        <translation>Export (CSV)</translation>
    </message>
    <message>
        <source>Arquivos do excel (.xlsx)|*.xlsx</source>
        <translation>Excel files (.xlsx)|*.xlsx</translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>Comparativo</source>
        <translation>Comparison</translation>
    </message>
    <message>
        <source>Ainda não há relatório: ajuste um modelo primeiro.</source>
        <translation>There is no report yet: fit a model first.</translation>
    </message>
    <message>
        <source>Documento PDF|*.pdf</source>
        <translation>PDF document|*.pdf</translation>
    </message>
    <message>
        <source>Relatório do ajuste</source>
        <translation>Fit report</translation>
    </message>
    <message>
        <source>Não foi possível gravar o relatório no arquivo &apos;%1&apos;.</source>
        <translation>The report could not be written to the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Parâmetro</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Valor ± erro padrão</source>
        <translation>Value ± standard error</translation>
    </message>
    <message>
        <source>IC 95%</source>
        <translation>95% CI</translation>
    </message>
    <message>
        <source>R² ajustado</source>
        <translation>Adjusted R²</translation>
    </message>
    <message>
        <source>Erro médio</source>
        <translation>Mean error</translation>
    </message>
    <message>
        <source>Estatística</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Correlação</source>
        <translation>Correlation</translation>
    </message>
    <message>
        <source>Equação</source>
        <translation>Equation</translation>
    </message>
    <message>
        <source>ΔAICc indefinido: o AICc de um dos modelos não tem valor, e os modelos não podem ser comparados por ele.</source>
        <translation>ΔAICc undefined: the AICc of one of the models has no value, and the models cannot be compared by it.</translation>
    </message>
    <message>
        <source>Os dados não distinguem os dois modelos (|ΔAICc| = %1, menor que 2).</source>
        <translation>The data do not tell the two models apart (|ΔAICc| = %1, less than 2).</translation>
    </message>
    <message>
        <source>Os dados favorecem o modelo (ΔAICc = %1): &quot;%2&quot;.</source>
        <translation>The data favour the model (ΔAICc = %1): &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Os dados favorecem o comparativo (ΔAICc = %1): &quot;%2&quot;.</source>
        <translation>The data favour the comparison (ΔAICc = %1): &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Avisos</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Comparação dos modelos</source>
        <translation>Comparison of the models</translation>
    </message>
    <message>
        <source>%1 (fixo)</source>
        <translation>%1 (fixed)</translation>
    </message>
    <message>
        <source>fixo</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>Conjunto de dados</source>
        <translation>Dataset</translation>
    </message>
    <message>
        <source>Conjunto de dados %1: %2</source>
        <translation>Dataset %1: %2</translation>
    </message>
    <message>
        <source>%1 (no limite)</source>
        <translation>%1 (at bound)</translation>
    </message>
    <message>
        <source>no limite</source>
        <translation>at bound</translation>
    </message>
    <message>
        <source>y(0) = x0 + min(y), min(y) = %1</source>
        <translation>y(0) = x0 + min(y), min(y) = %1</translation>
    </message>
    <message>
        <source>%1 (sem nome)</source>
        <translation>%1 (unnamed)</translation>
    </message>
    <message>
        <source>Conjuntos de dados</source>
        <translation>Datasets</translation>
    </message>
    <message>
        <source>Perfil</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Versão</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Perfil dinâmico</source>
        <translation>Dynamic profile</translation>
    </message>
    <message>
        <source>interpolado linearmente entre as linhas</source>
        <translation>interpolated linearly between its rows</translation>
    </message>
    <message>
        <source>cada linha vale até a seguinte</source>
        <translation>each row holds until the next</translation>
    </message>
    <message>
        <source>o banco de dados está danificado (%1); foi lido somente para leitura, e o que foi lido dele pode estar errado ou incompleto</source>
        <translation>the database is damaged (%1); it was read read-only, and what was read from it may be wrong or incomplete</translation>
    </message>
</context>
<context>
    <name>Review</name>
    <message>
        <source>a equação está vazia</source>
        <translation>the equation is empty</translation>
    </message>
    <message>
        <source>o fim da equação</source>
        <translation>the end of the equation</translation>
    </message>
    <message>
        <source>a equação aninha parênteses, sinais ou chamadas em mais de %1 níveis</source>
        <translation>the equation nests parentheses, signs or calls more than %1 levels deep</translation>
    </message>
    <message>
        <source>&apos;^&apos; não é um operador desta linguagem; escreva pow(%1, %2) em vez de %3</source>
        <translation>&apos;^&apos; is not an operator of this language; write pow(%1, %2) instead of %3</translation>
    </message>
    <message>
        <source>&apos;^&apos; não é um operador desta linguagem; para potências use pow(base, expoente), por exemplo pow(x, 2) em vez de x^2</source>
        <translation>&apos;^&apos; is not an operator of this language; for powers use pow(base, exponent), for example pow(x, 2) instead of x^2</translation>
    </message>
    <message>
        <source>a notação com expoente (como 1E-5) não é lida; escreva o número por extenso (0.00001) ou use pow(10, -5)</source>
        <translation>exponent notation (as in 1E-5) is not read; write the number in full (0.00001) or use pow(10, -5)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; tem letra maiúscula; os nomes são escritos em letras minúsculas (escreva &apos;%2&apos;)</source>
        <translation>&apos;%1&apos; has a capital letter; names are written in lower-case letters (write &apos;%2&apos;)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é o sinal de menos; escreva &apos;-&apos;</source>
        <translation>&apos;%1&apos; is not the minus sign; write &apos;-&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é o sinal de vezes; escreva &apos;*&apos;</source>
        <translation>&apos;%1&apos; is not the times sign; write &apos;*&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é o sinal de dividir; escreva &apos;/&apos;</source>
        <translation>&apos;%1&apos; is not the division sign; write &apos;/&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é lido; para potências use pow(base, expoente)</source>
        <translation>&apos;%1&apos; is not read; for powers use pow(base, exponent)</translation>
    </message>
    <message>
        <source>o caractere &apos;%1&apos; não é lido; os nomes usam letras minúsculas sem acento, algarismos e &apos;_&apos;</source>
        <translation>the character &apos;%1&apos; is not read; names use lower-case letters without accents, digits and &apos;_&apos;</translation>
    </message>
    <message>
        <source>aspas duplas não são lidas; textos vão entre aspas simples</source>
        <translation>double quotes are not read; texts go between single quotes</translation>
    </message>
    <message>
        <source>&apos;;&apos; não separa comandos; escreva um comando depois do outro, separados por um espaço</source>
        <translation>&apos;;&apos; does not separate commands; write one command after the other, separated by a space</translation>
    </message>
    <message>
        <source>o caractere &apos;%1&apos; não é lido nas equações</source>
        <translation>the character &apos;%1&apos; is not read in equations</translation>
    </message>
    <message>
        <source>falta um valor depois de %1, no fim da equação</source>
        <translation>a value is missing after %1, at the end of the equation</translation>
    </message>
    <message>
        <source>falta um valor entre %1 e %2</source>
        <translation>a value is missing between %1 and %2</translation>
    </message>
    <message>
        <source>a leitura parou em %1</source>
        <translation>reading stopped at %1</translation>
    </message>
    <message>
        <source>: a vírgula não separa decimais; escreva %1.%2 em vez de %3</source>
        <translation>: the comma does not separate decimals; write %1.%2 instead of %3</translation>
    </message>
    <message>
        <source>: não há &apos;(&apos; aberto para ele fechar</source>
        <translation>: there is no open &apos;(&apos; for it to close</translation>
    </message>
    <message>
        <source>: &apos;%1&apos; não é uma função conhecida</source>
        <translation>: &apos;%1&apos; is not a known function</translation>
    </message>
    <message>
        <source>: falta um operador (como &apos;*&apos; ou &apos;+&apos;) antes dele</source>
        <translation>: an operator (such as &apos;*&apos; or &apos;+&apos;) is missing before it</translation>
    </message>
    <message>
        <source>, que não continua a equação</source>
        <translation>, which does not continue the equation</translation>
    </message>
    <message>
        <source>, no fim da equação</source>
        <translation>, at the end of the equation</translation>
    </message>
    <message>
        <source>, antes de %1</source>
        <translation>, before %1</translation>
    </message>
    <message>
        <source>a notação com expoente (como 1e5) não é lida; escreva o número por extenso (100000) ou use pow(10, 5)</source>
        <translation>exponent notation (as in 1e5) is not read; write the number in full (100000) or use pow(10, 5)</translation>
    </message>
    <message>
        <source>falta um operador (como &apos;*&apos; ou &apos;+&apos;) antes de %1, ou um &apos;=&apos; depois dele se ali começa outra atribuição</source>
        <translation>an operator (such as &apos;*&apos; or &apos;+&apos;) is missing before %1, or a &apos;=&apos; after it if another assignment starts there</translation>
    </message>
    <message>
        <source>falta &apos;=&apos; depois de %1</source>
        <translation>&apos;=&apos; is missing after %1</translation>
    </message>
    <message>
        <source>falta &apos;(&apos; depois de &apos;if&apos;</source>
        <translation>&apos;(&apos; is missing after &apos;if&apos;</translation>
    </message>
    <message>
        <source>falta &apos;,&apos; depois da condição do &apos;if&apos; do caractere %1</source>
        <translation>&apos;,&apos; is missing after the condition of the &apos;if&apos; at character %1</translation>
    </message>
    <message>
        <source>falta &apos;)&apos; para fechar o &apos;if&apos; do caractere %1</source>
        <translation>&apos;)&apos; is missing to close the &apos;if&apos; at character %1</translation>
    </message>
    <message>
        <source>falta &apos;[&apos; depois de &apos;while&apos; (numa equação, colchetes são lidos como parênteses)</source>
        <translation>&apos;[&apos; is missing after &apos;while&apos; (in an equation, brackets are read as parentheses)</translation>
    </message>
    <message>
        <source>falta &apos;,&apos; depois da condição do &apos;while&apos; do caractere %1</source>
        <translation>&apos;,&apos; is missing after the condition of the &apos;while&apos; at character %1</translation>
    </message>
    <message>
        <source>falta &apos;]&apos; para fechar o &apos;while&apos; do caractere %1</source>
        <translation>&apos;]&apos; is missing to close the &apos;while&apos; at character %1</translation>
    </message>
    <message>
        <source>falta um comando no fim da equação</source>
        <translation>a command is missing at the end of the equation</translation>
    </message>
    <message>
        <source>%1 não começa um comando; a equação começa pelo que ela calcula, como &apos;y = &apos;</source>
        <translation>%1 does not start a command; the equation starts with what it computes, as in &apos;y = &apos;</translation>
    </message>
    <message>
        <source>esperava um comando, mas encontrou %1</source>
        <translation>expected a command, but found %1</translation>
    </message>
    <message>
        <source>falta um valor antes de %1</source>
        <translation>a value is missing before %1</translation>
    </message>
    <message>
        <source>o sinal %1</source>
        <translation>the sign %1</translation>
    </message>
    <message>
        <source>falta &apos;)&apos; para fechar o %1 do caractere %2</source>
        <translation>&apos;)&apos; is missing to close the %1 at character %2</translation>
    </message>
    <message>
        <source>falta a parte decimal depois de &apos;%1&apos;</source>
        <translation>the decimal part is missing after &apos;%1&apos;</translation>
    </message>
    <message>
        <source>falta o nome de uma função depois de &apos;!&apos;</source>
        <translation>the name of a function is missing after &apos;!&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; é uma função; escreva %1()</source>
        <translation>&apos;%1&apos; is a function; write %1()</translation>
    </message>
    <message>
        <source>falta &apos;(&apos; depois da função &apos;%1&apos;</source>
        <translation>&apos;(&apos; is missing after the function &apos;%1&apos;</translation>
    </message>
    <message>
        <source>falta &apos;)&apos; para fechar a chamada de %1 do caractere %2, no fim da equação</source>
        <translation>&apos;)&apos; is missing to close the call of %1 at character %2, at the end of the equation</translation>
    </message>
    <message>
        <source>falta um valor depois de &apos;%1(&apos;, antes de %2</source>
        <translation>a value is missing after &apos;%1(&apos;, before %2</translation>
    </message>
    <message>
        <source>falta &apos;)&apos; para fechar a chamada de %1 do caractere %2</source>
        <translation>&apos;)&apos; is missing to close the call of %1 at character %2</translation>
    </message>
    <message>
        <source>1 valor</source>
        <translation>1 value</translation>
    </message>
    <message>
        <source>%1 valores</source>
        <translation>%1 values</translation>
    </message>
    <message>
        <source>%1 recebe %2, e aqui recebe %3</source>
        <translation>%1 takes %2, and here it gets %3</translation>
    </message>
    <message>
        <source>%1%2 é lido como %1(%2): um sinal à frente vale para tudo o que vem depois dele; se o sinal é só de %3, escreva (%1%3)%4.</source>
        <translation>%1%2 is read as %1(%2): a leading sign applies to everything after it; if the sign belongs to %3 only, write (%1%3)%4.</translation>
    </message>
    <message>
        <source>%1 divide dois números inteiros, e o resultado é inteiro (%2); escreva %3.0/%4 para uma divisão com decimais.</source>
        <translation>%1 divides two whole numbers, and the result is whole (%2); write %3.0/%4 for a division with decimals.</translation>
    </message>
    <message>
        <source>%1 divide dois números inteiros, e o resultado é inteiro; escreva %2.0/%3 para uma divisão com decimais.</source>
        <translation>%1 divides two whole numbers, and the result is whole; write %2.0/%3 for a division with decimals.</translation>
    </message>
    <message>
        <source>%1(%2) lê uma coluna mapeada para &apos;%2&apos;, e nenhuma coluna do perfil está mapeada para esse símbolo.</source>
        <translation>%1(%2) reads a column mapped to &apos;%2&apos;, and no column of the profile is mapped to that symbol.</translation>
    </message>
    <message>
        <source>A equação não dá valor a y: o ajuste lê o resultado em y, então escreva-a como &apos;y = ...&apos;.</source>
        <translation>The equation gives y no value: the fit reads the result in y, so write it as &apos;y = ...&apos;.</translation>
    </message>
    <message>
        <source>coluna %1</source>
        <translation>column %1</translation>
    </message>
    <message>
        <source>coluna %1 (%2)</source>
        <translation>column %1 (%2)</translation>
    </message>
    <message>
        <source>para nenhum símbolo</source>
        <translation>to no symbol</translation>
    </message>
    <message>
        <source>para &apos;%1&apos;</source>
        <translation>to &apos;%1&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não está no mapeamento: é o símbolo padrão da %2, que está mapeada %3. Sem mapeamento, &apos;%1&apos; será ajustado como um parâmetro.</source>
        <translation>&apos;%1&apos; is not in the mapping: it is the default symbol of %2, which is mapped %3. Without a mapping, &apos;%1&apos; will be fitted as a parameter.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não está no mapeamento: é o nome da %2, que está mapeada %3. Sem mapeamento, &apos;%1&apos; será ajustado como um parâmetro.</source>
        <translation>&apos;%1&apos; is not in the mapping: it is the name of %2, which is mapped %3. Without a mapping, &apos;%1&apos; will be fitted as a parameter.</translation>
    </message>
    <message>
        <source>Erro de sintaxe no caractere</source>
        <translation>Syntax error at character</translation>
    </message>
    <message>
        <source>No caractere</source>
        <translation>At character</translation>
    </message>
    <message>
        <source>Erro de sintaxe na equação &apos;%1&apos;. Ela não foi ajustada.</source>
        <translation>Syntax error in the equation &apos;%1&apos;. It was not fitted.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não serve de símbolo: use letras minúsculas, algarismos e &apos;_&apos;, começando por uma letra.</source>
        <translation>&apos;%1&apos; cannot be a symbol: use lower-case letters, digits and &apos;_&apos;, starting with a letter.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não serve de símbolo: é uma palavra da linguagem das equações.</source>
        <translation>&apos;%1&apos; cannot be a symbol: it is a word of the equation language.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não serve de símbolo: é o nome de uma função da linguagem das equações.</source>
        <translation>&apos;%1&apos; cannot be a symbol: it is the name of a function of the equation language.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Idioma</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Precisão do ajuste</source>
        <translation>Fit Precision</translation>
    </message>
    <message>
        <source>Banco de dados</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Usar outro banco de dados...</source>
        <translation>Use another database...</translation>
    </message>
    <message>
        <source>Banco de dados Parvela (.s3db)|*.s3db;*.db;*.sqlite</source>
        <translation>Parvela database (.s3db)|*.s3db;*.db;*.sqlite</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>O banco de dados de exemplo não foi encontrado: %1</source>
        <translation>The example database was not found: %1</translation>
    </message>
    <message>
        <source>Não foi possível copiar o banco de dados de exemplo para %1</source>
        <translation>The example database could not be copied to %1</translation>
    </message>
    <message>
        <source>Não foi possível criar %1: %2</source>
        <translation>%1 could not be created: %2</translation>
    </message>
    <message>
        <source>Não há pasta de dados do usuário (HOME não está definido) nem banco de dados ao lado do programa.</source>
        <translation>There is no user data folder (HOME is not set) and no database beside the program.</translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1: %2</source>
        <translation>The folder %1 could not be created: %2</translation>
    </message>
    <message>
        <source>Informe um nome para a equação.</source>
        <translation>Enter a name for the equation.</translation>
    </message>
    <message>
        <source>O nome da equação não pode conter &quot;|&quot;: %1</source>
        <translation>The name of the equation cannot contain &quot;|&quot;: %1</translation>
    </message>
    <message>
        <source>Nada foi apagado; salve-a como uma nova equação.</source>
        <translation>Nothing was deleted; save it as a new equation.</translation>
    </message>
    <message>
        <source>A equação &apos;%1&apos; (id %2) não existe mais no banco de dados.</source>
        <translation>The equation &apos;%1&apos; (id %2) no longer exists in the database.</translation>
    </message>
    <message>
        <source>O id %1 agora pertence a outra equação (&apos;%2&apos;), não a &apos;%3&apos;.</source>
        <translation>The id %1 now belongs to another equation (&apos;%2&apos;), not to &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>A equação &apos;%1&apos; (id %2) foi alterada ou substituída no banco de dados depois de carregada.</source>
        <translation>The equation &apos;%1&apos; (id %2) was changed or replaced in the database after it was loaded.</translation>
    </message>
    <message>
        <source>Não há mais ids livres para equações: o maior id em equacoes já é %1. Nada foi gravado.</source>
        <translation>There are no free ids left for equations: the largest id in equacoes is already %1. Nothing was saved.</translation>
    </message>
    <message>
        <source>A equação %1 não existe.</source>
        <translation>The equation %1 does not exist.</translation>
    </message>
    <message>
        <source>A tabela de parâmetros não foi gravada.</source>
        <translation>The parameter table was not saved.</translation>
    </message>
    <message>
        <source>Um parâmetro da tabela não tem nome.</source>
        <translation>A parameter of the table has no name.</translation>
    </message>
    <message>
        <source>O parâmetro &apos;%1&apos; aparece duas vezes.</source>
        <translation>The parameter &apos;%1&apos; appears twice.</translation>
    </message>
    <message>
        <source>O parâmetro &apos;%1&apos; tem um valor que não é um número finito.</source>
        <translation>The parameter &apos;%1&apos; has a value that is not a finite number.</translation>
    </message>
    <message>
        <source>O limite inferior do parâmetro &apos;%1&apos; é maior que o superior.</source>
        <translation>The lower bound of the parameter &apos;%1&apos; is greater than the upper bound.</translation>
    </message>
    <message>
        <source>Não há mais ids livres para %1: o maior id em %2 já é %3. Nada foi gravado.</source>
        <translation>There are no free ids left for %1: the largest id in %2 is already %3. Nothing was saved.</translation>
    </message>
    <message>
        <source>O perfil %1 tem número de linhas inválido: perfis.rowcount = &quot;%2&quot;.</source>
        <translation>The profile %1 has an invalid row count: perfis.rowcount = &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>O perfil %1 tem número de colunas inválido: perfis.colcount = &quot;%2&quot;, mas a tabela dados guarda de 0 a %3 colunas.</source>
        <translation>The profile %1 has an invalid column count: perfis.colcount = &quot;%2&quot;, but the table dados holds from 0 to %3 columns.</translation>
    </message>
    <message>
        <source>Nada foi apagado; salve a tabela como um novo perfil.</source>
        <translation>Nothing was deleted; save the table as a new profile.</translation>
    </message>
    <message>
        <source>O perfil de dados &apos;%1&apos; (id %2) não existe mais no banco de dados.</source>
        <translation>The data profile &apos;%1&apos; (id %2) no longer exists in the database.</translation>
    </message>
    <message>
        <source>O id %1 agora pertence a outro perfil de dados (&apos;%2&apos;), não a &apos;%3&apos;.</source>
        <translation>The id %1 now belongs to another data profile (&apos;%2&apos;), not to &apos;%3&apos;.</translation>
    </message>
    <message>
        <source>O perfil de dados &apos;%1&apos; (id %2) foi alterado ou substituído no banco de dados depois de carregado.</source>
        <translation>The data profile &apos;%1&apos; (id %2) was changed or replaced in the database after it was loaded.</translation>
    </message>
    <message>
        <source>Informe um nome para o perfil de dados.</source>
        <translation>Enter a name for the data profile.</translation>
    </message>
    <message>
        <source>O nome do perfil não pode conter &quot;|&quot;: %1</source>
        <translation>The name of the profile cannot contain &quot;|&quot;: %1</translation>
    </message>
    <message>
        <source>O perfil de dados não tem colunas.</source>
        <translation>The data profile has no columns.</translation>
    </message>
    <message>
        <source>A linha %1 tem %2 células, mas o perfil tem %3 colunas.</source>
        <translation>Row %1 has %2 cells, but the profile has %3 columns.</translation>
    </message>
    <message>
        <source>Célula vazia na linha %1, coluna %2 (%3). Todas as células devem ter um número.</source>
        <translation>Empty cell at row %1, column %2 (%3). Every cell must hold a number.</translation>
    </message>
    <message>
        <source>Valor não numérico na linha %1, coluna %2 (%3): &quot;%4&quot;.</source>
        <translation>Value that is not a number at row %1, column %2 (%3): &quot;%4&quot;.</translation>
    </message>
    <message>
        <source>O perfil tem %1 colunas, mas a tabela dados guarda no máximo %2.</source>
        <translation>The profile has %1 columns, but the table dados holds at most %2.</translation>
    </message>
    <message>
        <source>perfis de dados</source>
        <translation>data profiles</translation>
    </message>
    <message>
        <source>linhas de dados</source>
        <translation>data rows</translation>
    </message>
    <message>
        <source>Não há mais ids livres para linhas de dados: a tabela dados já chegou ao id %1. Nada foi gravado.</source>
        <translation>There are no free ids left for data rows: the table dados already reached the id %1. Nothing was saved.</translation>
    </message>
    <message>
        <source>O perfil de dados %1 não existe.</source>
        <translation>The data profile %1 does not exist.</translation>
    </message>
    <message>
        <source>O perfil %1 (&apos;%2&apos;) registra &quot;%3&quot; linhas em perfis.rowcount, mas a tabela dados tem %4 linhas para ele; foram carregadas as %4 linhas de dados.</source>
        <translation>The profile %1 (&apos;%2&apos;) records &quot;%3&quot; rows in perfis.rowcount, but the table dados has %4 rows for it; the %4 data rows were loaded.</translation>
    </message>
    <message>
        <source>O banco de dados está ocupado por outro programa (esperou %1 s): %2</source>
        <translation>The database is busy in another program (waited %1 s): %2</translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados %1.</source>
        <translation>No connection to the database %1.</translation>
    </message>
    <message>
        <source>Protocolo de banco de dados desconhecido: %1</source>
        <translation>Unknown database protocol: %1</translation>
    </message>
    <message>
        <source>Nenhum arquivo de banco de dados foi informado.</source>
        <translation>No database file was given.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados %1: %2</source>
        <translation>The database %1 could not be opened: %2</translation>
    </message>
    <message>
        <source>Consulta vazia.</source>
        <translation>Empty query.</translation>
    </message>
    <message>
        <source>Uma consulta deve ser um único comando SELECT: %1</source>
        <translation>A query must be a single SELECT statement: %1</translation>
    </message>
    <message>
        <source>%1 - %2 parâmetros / %3 linhas</source>
        <translation>%1 - %2 parameters / %3 rows</translation>
    </message>
    <message>
        <source>Identificador inválido: &apos;%1&apos;.</source>
        <translation>Invalid identifier: &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Nenhum arquivo foi informado.</source>
        <translation>No file was given.</translation>
    </message>
    <message>
        <source>O arquivo não pode ser aberto como banco de dados: %1.</source>
        <translation>The file cannot be opened as a database: %1.</translation>
    </message>
    <message>
        <source>O arquivo não é um banco de dados do Parvela: falta a tabela &apos;%1&apos;.</source>
        <translation>The file is not a Parvela database: the table &apos;%1&apos; is missing.</translation>
    </message>
    <message>
        <source>O arquivo não existe.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Nada foi gravado.</source>
        <translation>Nothing was written.</translation>
    </message>
    <message>
        <source>Restaure uma cópia do arquivo ou recupere o que puder com o comando .recover do sqlite3.</source>
        <translation>Restore a copy of the file, or recover what you can with the .recover command of sqlite3.</translation>
    </message>
    <message>
        <source>O disco está cheio: a alteração não foi gravada; libere espaço e salve de novo.</source>
        <translation>The disk is full: the change was not written; free some space and save again.</translation>
    </message>
    <message>
        <source>O banco de dados não pode ser alterado (arquivo ou pasta sem permissão de escrita, ou aberto somente para leitura): a alteração não foi gravada; salve em um banco de dados que possa ser gravado.</source>
        <translation>The database cannot be changed (the file or its folder may not be written, or it was opened read-only): the change was not written; save to a database that can be written.</translation>
    </message>
    <message>
        <source>Faltou memória ao usar o banco de dados: a operação não foi concluída; feche outros programas e tente de novo.</source>
        <translation>Memory ran out while using the database: the operation was not completed; close other programs and try again.</translation>
    </message>
    <message>
        <source>Erro de leitura ou escrita no disco do banco de dados: a operação não foi concluída; verifique o disco e tente de novo.</source>
        <translation>Read or write error on the database&apos;s disk: the operation was not completed; check the disk and try again.</translation>
    </message>
    <message>
        <source>O banco de dados está danificado: a operação não foi concluída.</source>
        <translation>The database is damaged: the operation was not completed.</translation>
    </message>
    <message>
        <source>O arquivo do banco de dados (ou um arquivo temporário dele) não pôde ser aberto: verifique se a pasta existe e pode ser gravada.</source>
        <translation>The database file (or one of its temporary files) could not be opened: check that the folder exists and can be written.</translation>
    </message>
    <message>
        <source>Um texto ou uma tabela é grande demais para o banco de dados: nada foi gravado.</source>
        <translation>A text or a table is too large for the database: nothing was written.</translation>
    </message>
    <message>
        <source>O banco de dados %1 está danificado e não foi aberto para evitar perder mais dados (%2).</source>
        <translation>The database %1 is damaged and was not opened, so that no more data is lost (%2).</translation>
    </message>
</context>
<context>
    <name>Syntax</name>
    <message>
        <source>Sintaxe aceita:</source>
        <translation>Accepted syntax:</translation>
    </message>
    <message>
        <source>Parâmetros:
Derivadas:
Operadores:
Símbolos:
Logarítmos:
Exponeciais:
Potência:
Trigonométrica
Arcos:
Hiperbólicas:
Auxiliares:
Raiz:
Arredondamento:
Agrupadores</source>
        <translation>Parameters:
Derivatives:
Operators:
Symbols:
Logarithms:
Exponentials:
Power:
Trigonometric:
Arcs:
Hyperbolic:
Auxiliary:
Root:
Rounding:
Aggregates:</translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>Erro de conexão ao banco de dados

Arquivo: %1</source>
        <translation>Database connection error

File: %1</translation>
    </message>
    <message>
        <source>O programa será encerrado.</source>
        <translation>The program will now close.</translation>
    </message>
    <message>
        <source>Entrada de dados - Parvela</source>
        <translation>Data entry - Parvela</translation>
    </message>
    <message>
        <source>Os textos em inglês não puderam ser carregados.</source>
        <translation>The English texts could not be loaded.</translation>
    </message>
    <message>
        <source>Seja bem vindo(a) ao Parvela</source>
        <translation>Welcome to Parvela</translation>
    </message>
    <message>
        <source>Parvela é uma ferramenta para ajuste de dados a equações.

Através dessa ferramenta é possível determinar os parâmetros
que melhor se ajustam a uma determinada equação.

Esses parâmetros permitem a tomada de decisões e a criação
de modelos que representam matematicamente situações de
interesse prático, como modelos ambientais, físicos e químicos.</source>
        <translation>Parvela is a tool for fitting data to mathematical models.

With it you can find the parameters
that best fit a given equation.

These parameters support decisions and the creation
of models that describe practical situations mathematically,
such as environmental, physical and chemical models.</translation>
    </message>
    <message>
        <source>Importar ou
Digitar dados</source>
        <translation>Load your
model&apos;s data</translation>
    </message>
    <message>
        <source>Modelos
Primários</source>
        <translation>Static
Models</translation>
    </message>
    <message>
        <source>Modelos
Secundários</source>
        <translation>Dynamic
Models</translation>
    </message>
    <message>
        <source>Desenvolver
Modelos</source>
        <translation>Create
Models</translation>
    </message>
    <message>
        <source>Opções e
Configurações</source>
        <translation>Options and
Configuration</translation>
    </message>
    <message>
        <source>Ajuda e
Créditos</source>
        <translation>Help and
Samples</translation>
    </message>
    <message>
        <source>Fechar
Programa</source>
        <translation>Close
Application</translation>
    </message>
    <message>
        <source>Não foi possível usar o banco de dados

Arquivo: </source>
        <translation>The database could not be used

File: </translation>
    </message>
    <message>
        <source>

O banco de dados em uso continua sendo </source>
        <translation>

The database in use is still </translation>
    </message>
    <message>
        <source>Não foi possível voltar ao banco de dados </source>
        <translation>Could not go back to the database </translation>
    </message>
    <message>
        <source>Abrir este banco de dados somente para leitura, mesmo assim? O que for lido dele pode estar errado ou incompleto, e nada poderá ser salvo nele.</source>
        <translation>Open this database read-only all the same? What is read from it may be wrong or incomplete, and nothing can be saved to it.</translation>
    </message>
    <message>
        <source>Banco de dados danificado</source>
        <translation>Damaged database</translation>
    </message>
    <message>
        <source>banco de dados danificado, somente leitura: %1</source>
        <translation>damaged database, read-only: %1</translation>
    </message>
</context>
</TS>
