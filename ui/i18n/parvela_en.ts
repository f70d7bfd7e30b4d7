<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>Charts</name>
    <message>
        <source>Restaurar zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eixo Y logarítmico</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar como PNG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imagem PNG|*.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar como SVG...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imagem SVG|*.svg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar como PDF...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento PDF|*.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O eixo Y logarítmico só mostra valores positivos: a série &apos;%1&apos; tem o valor %2 em x = %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível gravar o gráfico no arquivo &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Data</name>
    <message>
        <source>Não foi possível ler o arquivo &apos;%1&apos;: é uma pasta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro no arquivo CSV &apos;%1&apos;, linha %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O arquivo CSV &apos;%1&apos; está vazio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>o arquivo contém um byte nulo e não é um texto.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aspas abertas sem fechamento.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O arquivo CSV &apos;%1&apos; (%2 MB) é grande demais para a memória disponível.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivo salvo com sucesso!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível gravar a planilha &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xls ou .xlsx válida.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A planilha &apos;%1&apos; não tem cabeçalho: a célula A1 da primeira folha está vazia.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja excluir o parâmetro &apos;%1&apos;? Não será possível recuperá-lo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O número de linhas não pode ser negativo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe no máximo %1 linhas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parâmetro X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parâmetro Y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>É preciso pelo menos 2 parâmetros (X,Y).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xls válida: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>o arquivo não pode ser lido (código %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a primeira folha não pode ser lida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>as dimensões da primeira folha não podem ser lidas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a célula da linha %1 não pode ser lida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As fórmulas e os valores lógicos da planilha não puderam ser lidos; salve-a como .xlsx e importe o arquivo .xlsx.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cabeçalho danificado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tamanho de setor danificado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>setor danificado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>encadeamento de setores danificado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fluxo danificado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xls válida: não há pasta de trabalho.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xls válida: falta o início da pasta.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xls válida: a primeira folha não começa onde deveria.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>o arquivo zip não pode ser lido (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>falta a parte %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a parte %1 não pode ser lida</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O arquivo &apos;%1&apos; não é uma planilha .xlsx válida: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>erro de XML em %1, linha %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a primeira folha não tem referência</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a pasta de trabalho não tem folhas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a primeira folha (%1) não foi encontrada</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>linha %1 inválida em %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>referência de célula &apos;%1&apos; inválida em %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>coluna fora da planilha em %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>texto compartilhado %1 inexistente em %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataEntry</name>
    <message>
        <source>Selecione uma célula da coluna do parâmetro a excluir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione uma célula da linha a remover.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Os dados da tabela foram alterados e não foram salvos. Deseja salvá-los como perfil?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adicionar linha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perfis de dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar Perfil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exluir Perfil </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importar Dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportar Dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Perfil Selecionado:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adicionar Parâmetro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remover Parâmetro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remover linha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limpar dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copiar com cabeçalho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colar com cabeçalho</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Converter para vírgula ao copiar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Acima</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abaixo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adicionar várias linhas...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colar dados da planilha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copiar seleção</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copiar tudo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desfazer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refazer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o nome do parâmetro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome do parâmetro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adicionar parâmetro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmação de exclusão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remover parâmetro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inserir linha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Linhas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adicionar quantas linha?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adicionar linhas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Renomear coluna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Digite o nome da coluna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apagar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Colar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja sobrescrever o perfil de dados?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe um título para o Perfil de dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nome do perfil</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dados inseridos com sucesso!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selecione um perfil de dados antes de excluir.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deseja excluir o perfil &apos;%1&apos;? Não será possível recuperá-lo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dados excluídos com sucesso!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sim</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abrir</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>Arquivos CSV|*.csv;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivos CSV (.csv)|*.csv</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivos do excel (.xlsx)|*.xlsx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivos do excel (.xls)|*.xls;*.xlsx</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Ajuda e Créditos</source>
        <translation type="unfinished"></translation>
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
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Funções&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;exp ln log sqrt pow sin cos tan asin acos atan sinh cosh tanh
floor ceil pi() deg2rad rad2deg&lt;/code&gt;&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Agrupadores&lt;/b&gt;&lt;/td&gt;&lt;td&gt;&lt;code&gt;max(x) min(x) avg(x) sum(x)&lt;/code&gt;: o máximo, mínimo, média e soma
da coluna mapeada para o símbolo.&lt;/td&gt;&lt;/tr&gt;
&lt;tr&gt;&lt;td&gt;&lt;b&gt;Derivadas&lt;/b&gt;&lt;/td&gt;&lt;td&gt;Uma equação em &lt;code&gt;y&apos;&lt;/code&gt; é um modelo diferencial, integrado por Runge–Kutta
de 4ª ordem com passo 0,25; o valor inicial &lt;code&gt;x0&lt;/code&gt; é ajustado junto com os parâmetros.&lt;/td&gt;&lt;/tr&gt;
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

&lt;h2&gt;Créditos&lt;/h2&gt;
&lt;p&gt;Parvela — ajuste de dados a equações. Ajuste por mínimos quadrados (Levenberg–Marquardt),
banco de dados SQLite e interface Qt.&lt;/p&gt;
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Interpreter</name>
    <message>
        <source>Valor não encontrado: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O passo de integração deve ser um número positivo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trajetória grande demais: %1 passos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempo fora da trajetória: %1 (nenhuma trajetória calculada)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempo fora da trajetória: %1 (a trajetória vai de 0 a %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fora da faixa</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Pages</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source>Resíduo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copiar relatório</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salvar PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportar (Excel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exportar (CSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivos do excel (.xlsx)|*.xlsx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modelo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparativo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arquivos CSV|*.csv;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ainda não há relatório: ajuste um modelo primeiro.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Documento PDF|*.pdf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relatório do ajuste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível gravar o relatório no arquivo &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parâmetro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor ± erro padrão</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IC 95%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R² ajustado</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erro médio</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Estatística</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correlação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ΔAICc indefinido: o AICc de um dos modelos não tem valor, e os modelos não podem ser comparados por ele.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Os dados não distinguem os dois modelos (|ΔAICc| = %1, menor que 2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Os dados favorecem o modelo (ΔAICc = %1): &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Os dados favorecem o comparativo (ΔAICc = %1): &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Avisos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparação dos modelos</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>O banco de dados de exemplo não foi encontrado: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível copiar o banco de dados de exemplo para %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível criar %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não há pasta de dados do usuário (HOME não está definido) nem banco de dados ao lado do programa.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível criar a pasta %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe um nome para a equação.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O nome da equação não pode conter &quot;|&quot;: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nada foi apagado; salve-a como uma nova equação.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A equação &apos;%1&apos; (id %2) não existe mais no banco de dados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O id %1 agora pertence a outra equação (&apos;%2&apos;), não a &apos;%3&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A equação &apos;%1&apos; (id %2) foi alterada ou substituída no banco de dados depois de carregada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não há mais ids livres para equações: o maior id em equacoes já é %1. Nada foi gravado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A equação %1 não existe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A tabela de parâmetros não foi gravada.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Um parâmetro da tabela não tem nome.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O parâmetro &apos;%1&apos; aparece duas vezes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O parâmetro &apos;%1&apos; tem um valor que não é um número finito.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O limite inferior do parâmetro &apos;%1&apos; é maior que o superior.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não há mais ids livres para %1: o maior id em %2 já é %3. Nada foi gravado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O perfil %1 tem número de linhas inválido: perfis.rowcount = &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O perfil %1 tem número de colunas inválido: perfis.colcount = &quot;%2&quot;, mas a tabela dados guarda de 0 a %3 colunas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nada foi apagado; salve a tabela como um novo perfil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O perfil de dados &apos;%1&apos; (id %2) não existe mais no banco de dados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O id %1 agora pertence a outro perfil de dados (&apos;%2&apos;), não a &apos;%3&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O perfil de dados &apos;%1&apos; (id %2) foi alterado ou substituído no banco de dados depois de carregado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe um nome para o perfil de dados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O nome do perfil não pode conter &quot;|&quot;: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O perfil de dados não tem colunas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A linha %1 tem %2 células, mas o perfil tem %3 colunas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Célula vazia na linha %1, coluna %2 (%3). Todas as células devem ter um número.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Valor não numérico na linha %1, coluna %2 (%3): &quot;%4&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O perfil tem %1 colunas, mas a tabela dados guarda no máximo %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>perfis de dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>linhas de dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não há mais ids livres para linhas de dados: a tabela dados já chegou ao id %1. Nada foi gravado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O perfil de dados %1 não existe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O perfil %1 (&apos;%2&apos;) registra &quot;%3&quot; linhas em perfis.rowcount, mas a tabela dados tem %4 linhas para ele; foram carregadas as %4 linhas de dados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O banco de dados está ocupado por outro programa (esperou %1 s): %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sem conexão com o banco de dados %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocolo de banco de dados desconhecido: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nenhum arquivo de banco de dados foi informado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Consulta vazia.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uma consulta deve ser um único comando SELECT: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - %2 parâmetros / %3 linhas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Identificador inválido: &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Syntax</name>
    <message>
        <source>Sintaxe aceita:</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TMainWindow</name>
    <message>
        <source>Erro de conexão ao banco de dados

Arquivo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O programa será encerrado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entrada de dados - Parvela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Os textos em inglês não puderam ser carregados.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importar ou<byte value="xd"/>
Digitar dados</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modelos<byte value="xd"/>
Primários</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modelos<byte value="xd"/>
Secundários</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Desenvolver<byte value="xd"/>
Modelos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opções e<byte value="xd"/>
Configurações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ajuda e<byte value="xd"/>
Créditos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fechar<byte value="xd"/>
Programa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seja bem vindo(a) ao Parvela</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parvela é uma ferramenta para ajuste de dados a equações.

Através dessa ferramenta é possível determinar os parâmetros
que melhor se ajustam a uma determinada equação.

Esses parâmetros permitem a tomada de decisões e a criação
de modelos que representam matematicamente situações de
interesse prático, como modelos ambientais, físicos e químicos.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
