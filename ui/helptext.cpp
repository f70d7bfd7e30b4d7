// The help page: how to work with the program, the equation language and a small library of
// example equations.
#include "helptext.h"

#include "translations.h"

// Builds the help as HTML: a fixed style sheet followed by a body that goes through Tr as a single
// source text in Portuguese. A translation therefore covers the body as a whole, and any edit to
// it has to be matched there. The body states engine behaviour in plain words: parameters starting
// at 1, integration with a step of 0.25, y(0) taken as x0 + min(y), and the way a leading minus
// sign is read. These are only text, so a change to the engine does not change them.
QString HelpPageHtml() {
  // The style sheet stays outside Tr, so it is never translated and always comes first. The raw
  // string literal needs no escaping, and the h2, td, code, .eq and .note rules style the body's
  // tags.
  const QString style = QStringLiteral(R"(
<style>
h2 { color: #007FA3; margin-top: 14px; }
td { padding: 2px 10px 2px 0; }
code, .eq { font-family: 'DejaVu Sans Mono', monospace; color: #1F3F5F; }
.note { color: #6A6A6A; }
</style>
)");
  // The text itself is translated as one piece: its tags and examples stay as they are.
  return style + Tr("Help", R"(
<h2>Como usar o Parvela</h2>
<ol>
<li><b>Importar ou Digitar dados</b>: digite os valores na tabela, cole-os de uma planilha
(Ctrl+V) ou importe um arquivo CSV ou de planilha. Cada coluna é um parâmetro medido;
use <i>Salvar Perfil</i> para guardar a tabela como perfil de dados.</li>
<li><b>Desenvolver Modelos</b>: escolha o perfil como fonte de dados, as colunas dos eixos X e Y
(clique nos rótulos dos eixos) e confira o <i>Mapeamento</i>: cada coluna recebe um símbolo
(x, y, z, ...) que pode ser usado na equação.</li>
<li>Escreva a equação ou dê um duplo clique numa equação da biblioteca e clique em
<b>Ajustar Modelo</b>. Os parâmetros são encontrados pelo método de Levenberg–Marquardt.</li>
<li>O <b>Relatório Geral</b> mostra os valores ajustados, R², R² ajustado e o erro médio;
a tabela de resultados pode ser exportada para CSV ou planilha.</li>
</ol>

<h2>A linguagem das equações</h2>
<p>Uma equação é uma atribuição ao símbolo <code>y</code>: <span class="eq">y = a + b*x</span>.
Os símbolos do mapeamento recebem os valores de cada linha de dados; todo outro nome na equação
é um parâmetro a ajustar (cada um começa em 1).</p>
<table>
<tr><td><b>Operadores</b></td><td><code>+ - * /</code> e parênteses; use <code>pow(x, 2)</code> para potências.</td></tr>
<tr><td><b>Colchetes</b></td><td><code>[ ]</code> e <code>{ }</code> valem como parênteses numa equação.</td></tr>
<tr><td><b>Funções</b></td><td><code>exp ln log log10 sqrt pow sin cos tan asin acos atan sinh cosh tanh
floor ceil pi() deg2rad rad2deg</code></td></tr>
<tr><td><b>Agrupadores</b></td><td><code>max(x) min(x) avg(x) sum(x)</code>: o máximo, mínimo, média e soma
da coluna mapeada para o símbolo.</td></tr>
<tr><td><b>Derivadas</b></td><td>Uma equação em <code>y'</code> é um modelo diferencial, integrado por Runge–Kutta
de 4ª ordem com passo 0,25. A integração parte de <code>y(0) = x0 + min(y)</code>: o parâmetro <code>x0</code>,
ajustado junto com os outros, é <code>y(0) − min(y)</code>, e não o valor inicial em si. O relatório dá também
<code>y(0)</code>, com o erro padrão e o intervalo de <code>x0</code> (min(y) é dado, não estimado).</td></tr>
</table>
<p class="note">Atenção ao sinal no início de uma expressão: o sinal vale para toda a expressão que o segue,
então <code>-a + b</code> é lido como <code>-(a + b)</code>. Escreva <code>b - a</code> ou <code>(-a) + b</code>.
O separador decimal é sempre o ponto: <code>0.5</code>.</p>

<h2>Exemplos</h2>
<p>O banco de dados vem com uma pequena biblioteca de exemplos, que aparece nas listas de equações e de perfis:</p>
<table>
<tr><td><b>Linear</b></td><td class="eq">y = a + b*x</td></tr>
<tr><td><b>Gompertz modificado</b></td><td>crescimento com fase lag: parâmetros y0, a (aumento), mu (taxa) e lag.</td></tr>
<tr><td><b>Logístico modificado</b></td><td>a mesma forma sigmoidal com o modelo logístico.</td></tr>
<tr><td><b>Baranyi-Roberts</b></td><td>crescimento com fase lag e população máxima ymax.</td></tr>
<tr><td><b>Inativação log-linear</b></td><td class="eq">y = y0 - k*x</td></tr>
<tr><td><b>Inativação de Weibull</b></td><td class="eq">y = y0 - pow(1.0*x/delta, p)</td></tr>
<tr><td><b>Crescimento (diferencial)</b></td><td class="eq">y' = mu*(1 - pow(10, y - ymax))</td></tr>
<tr><td><b>Fator de temperatura</b></td><td>equação de perfil dinâmico (raiz quadrada) para a página de modelos secundários.</td></tr>
</table>
<p><b>Para experimentar:</b> em <i>Desenvolver Modelos</i>, escolha o perfil
<i>Exemplo: crescimento a 25 °C (Gompertz)</i> como fonte de dados, dê um duplo clique em
<i>Gompertz modificado</i> e clique em <i>Ajustar Modelo</i>. Em <i>Modelos Secundários</i>, o perfil
<i>Exemplo: histórico de temperatura</i> com a equação <i>Fator de temperatura</i> forma um perfil dinâmico
que multiplica a taxa do modelo diferencial a cada passo da integração.</p>
<p class="note">Outras formas úteis: exponencial <code>y = a*exp(b*x)</code>, potência <code>y = a*pow(x, b)</code>,
decaimento de primeira ordem <code>y' = 0 - k*y</code>. Salve suas equações com <i>Salvar Equação</i>.</p>

<h2>Muitas curvas de uma vez: ajuste em lote e modelo secundário</h2>
<p>Um estudo de crescimento tem várias curvas, por exemplo uma por temperatura. O método de dois passos
ajusta um modelo primário a cada curva e depois um modelo secundário às taxas obtidas, contra a
temperatura. Exemplo com três curvas de Gompertz a 10, 20 e 30 °C (os arquivos
<code>curva_10C.csv</code>, <code>curva_20C.csv</code> e <code>curva_30C.csv</code> da pasta
<code>examples/dois-passos</code>, cujas taxas seguem o modelo de Ratkowsky com Tmin = 2 °C):</p>
<ol>
<li><b>Importar ou Digitar dados</b>: importe cada arquivo e salve-o como perfil
(<i>Curva 10 °C</i>, <i>Curva 20 °C</i>, <i>Curva 30 °C</i>).</li>
<li><b>Modelos Primários</b>: dê um duplo clique em <i>Gompertz modificado</i>; a tabela
<i>Parâmetros do ajuste</i> traz os valores iniciais e limites guardados com a equação. Selecione as três
curvas na lista de perfis com Ctrl+clique (ou Shift+clique) e clique em <b>Ajustar em lote</b>. A janela de
progresso mostra o perfil em ajuste e permite <i>Cancelar</i>; um perfil que não pode ser ajustado recebe uma
linha dizendo por quê, e os outros seguem.</li>
<li>A tabela <b>Resultados do lote</b> tem uma linha por perfil: cada parâmetro com seu erro padrão (EP),
o intervalo de 95% na dica da célula, R², RMSE, AICc e a situação do ajuste. Linhas com avisos ficam em
amarelo, as que falharam em vermelho. Um duplo clique numa linha (ou <i>Abrir perfil</i>) mostra o gráfico
do perfil com a curva ajustada e abre o seu relatório.</li>
<li>Clique em <b>Salvar resultados como perfil</b> e dê um nome, por exemplo <i>Taxas</i>. O novo perfil tem
uma linha por curva ajustada: a coluna <i>Perfil</i> com o id do perfil de origem, e cada parâmetro com a
coluna do seu erro padrão (<i>mu</i>, <i>EP mu</i>, ...).</li>
<li><b>Importar ou Digitar dados</b>: abra o perfil <i>Taxas</i>, acrescente a coluna <i>T</i> com a
temperatura de cada linha (10, 20, 30) e salve.</li>
<li><b>Desenvolver Modelos</b>: escolha <i>Taxas</i> como fonte de dados, o eixo X na coluna <i>T</i> e o
eixo Y na coluna <i>mu</i>. No <i>Mapeamento</i>, dê à coluna <i>T</i> o símbolo <code>x</code> e apague o
símbolo da coluna <i>Perfil</i>. Dê um duplo clique em <i>Ratkowsky (raiz quadrada)</i>,
<span class="eq">y = (b*(x - tmin))*(b*(x - tmin))</span>, e em <b>Peso</b> escolha
<i>EP mu (erros padrão: peso 1/EP²)</i>: cada taxa pesa 1/EP² da sua estimativa. Clique em
<b>Ajustar Modelo</b>.</li>
<li>O relatório dá <code>tmin</code>, a temperatura mínima de crescimento, com seu erro padrão e intervalo
de 95% (nos dados do exemplo, cerca de 1,8 °C, com um intervalo que contém os 2 °C verdadeiros). Com mais
temperaturas ou réplicas o intervalo fica mais estreito. Para taxas que passam por um ótimo, use o
<i>Modelo cardinal de temperatura (CTMI)</i>.</li>
</ol>
<p class="note">O peso também pode ser uma coluna de pesos (cada linha pesa o valor da coluna). Pesos
devem ser números maiores que zero; um peso inválido recusa o ajuste com uma mensagem que aponta a linha.</p>

<h2>Créditos</h2>
<p>Parvela — ajuste de dados a equações. Ajuste por mínimos quadrados (Levenberg–Marquardt),
banco de dados SQLite e interface Qt.</p>
)");
}
