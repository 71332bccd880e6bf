<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name>BackgroundWork</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Clipboard</name>
    <message>
        <source>The clipboard holds a picture, not an outline.</source>
        <translation>クリップボードにあるのは画像で、アウトラインではありません。</translation>
    </message>
    <message>
        <source>The clipboard is empty.</source>
        <translation>クリップボードは空です。</translation>
    </message>
    <message>
        <source>The clipboard holds only blank text.</source>
        <translation>クリップボードには空白だけのテキストしかありません。</translation>
    </message>
    <message>
        <source>The clipboard holds neither an SVG document nor text.</source>
        <translation>クリップボードには SVG 文書もテキストもありません。</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Edit the outline points of a text with the mouse. The options set what Generate draws.</source>
        <translation>テキストのアウトラインの点をマウスで編集します。オプションは「生成」で描くものを決めます。</translation>
    </message>
    <message>
        <source>Shows this help and exits.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <source>Shows the version and exits.</source>
        <translation>バージョンを表示して終了します。</translation>
    </message>
    <message>
        <source>The text to draw; a line feed starts a new line (default “%1”).</source>
        <translation>描くテキスト。改行で次の行に移ります（既定値「%1」）。</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>The font family to draw it in (default “%1”).</source>
        <translation>描くフォントファミリ（既定値「%1」）。</translation>
    </message>
    <message>
        <source>FAMILY</source>
        <translation>ファミリ</translation>
    </message>
    <message>
        <source>The size in points, %1 to %2 (default %3).</source>
        <translation>ポイント単位のサイズ、%1～%2（既定値 %3）。</translation>
    </message>
    <message>
        <source>POINTS</source>
        <translation>ポイント</translation>
    </message>
    <message>
        <source>the text has %1 characters; at most %2 can be drawn.</source>
        <translation>テキストが %1 文字あります。描けるのは %2 文字までです。</translation>
    </message>
    <message>
        <source>--font needs a family name.</source>
        <translation>--font にはファミリ名が必要です。</translation>
    </message>
    <message>
        <source>--size takes a whole number of points from %1 to %2, not “%3”.</source>
        <translation>--size には %1～%2 の整数のポイント数を指定してください（「%3」は使えません）。</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>An SVG file to open.</source>
        <translation>開く SVG ファイル。</translation>
    </message>
    <message>
        <source>unexpected argument “%1”: one file at most.</source>
        <translation>余分な引数「%1」があります。ファイルは一つまでです。</translation>
    </message>
    <message>
        <source>the file name is empty.</source>
        <translation>ファイル名が空です。</translation>
    </message>
    <message>
        <source>--export needs a file name, or “-”.</source>
        <translation>--export にはファイル名か「-」が必要です。</translation>
    </message>
    <message>
        <source>“%1”: %2</source>
        <translation>「%1」: %2</translation>
    </message>
    <message>
        <source>Writes the outline to FILE and exits, without a window: an SVG document for a .svg file, a PNG image for a .png file, C arrays for a .h or .c file; “-” writes the document to standard output. The outline is the one Generate makes, or that of the SVG file given.</source>
        <translation>アウトラインを FILE に書き出して、ウィンドウを開かずに終了します。.svg のファイルには SVG 文書を、.png のファイルには PNG 画像を、.h か .c のファイルには C の配列を書きます。「-」は文書を標準出力に書きます。アウトラインは「生成」で作るもの、または指定した SVG ファイルのものです。</translation>
    </message>
    <message>
        <source>Pixels a unit of a PNG export, %1 to %2 (default 1).</source>
        <translation>PNG の書き出しで 1 単位あたりのピクセル数、%1 から %2 まで（既定は 1）。</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>%1 “pathedit --help” lists the options.</source>
        <translation>%1 オプションの一覧は「pathedit --help」で見られます。</translation>
    </message>
    <message>
        <source>--export writes .svg, .png, .h or .c files, or “-”, not “%1”.</source>
        <translation>--export が書けるのは .svg、.png、.h、.c のファイルか「-」で、「%1」は書けません。</translation>
    </message>
    <message>
        <source>--%1 sets what Generate draws; an export of “%2” does not generate.</source>
        <translation>--%1 は「生成」で描くものを決めるオプションです。「%2」の書き出しでは生成しません。</translation>
    </message>
    <message>
        <source>--scale sets the size of a PNG export: --export FILE.png.</source>
        <translation>--scale は PNG の書き出しの大きさを決めます。--export FILE.png と一緒に使ってください。</translation>
    </message>
    <message>
        <source>--scale takes a number from %1 to %2, not “%3”.</source>
        <translation>--scale には %1 から %2 までの数を指定します。「%3」は指定できません。</translation>
    </message>
</context>
<context>
    <name>DocumentQuestions</name>
    <message>
        <source>%1 was made by another program. Saving writes only the outline: its text, images and colours are lost.</source>
        <translation>%1 は別のプログラムで作られたファイルです。保存するとアウトラインだけが書かれ、そのテキスト、画像、色は失われます。</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>名前を付けて保存(&amp;A)…</translation>
    </message>
    <message>
        <source>&amp;Overwrite</source>
        <translation>上書き(&amp;O)</translation>
    </message>
</context>
<context>
    <name>FileWriting</name>
    <message>
        <source>the data could not be written</source>
        <translation>データを書き込めませんでした</translation>
    </message>
</context>
<context>
    <name>FormActions</name>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Cancel Drag</source>
        <translation>ドラッグの取り消し</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>元に戻す(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>元に戻す(&amp;U): %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>やり直し(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>やり直し(&amp;R): %1</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>生成(&amp;G)</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>編集(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Text and Font…</source>
        <translation>テキストとフォント(&amp;T)…</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Copy as C Arra&amp;ys</source>
        <translation>C の配列としてコピー(&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>貼り付け(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;Open…</source>
        <translation>開く(&amp;O)…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As…</source>
        <translation>名前を付けて保存(&amp;A)…</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>終了(&amp;Q)</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>拡大(&amp;I)</translation>
    </message>
    <message>
        <source>Zoo&amp;m Out</source>
        <translation>縮小(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>全体を表示(&amp;F)</translation>
    </message>
    <message>
        <source>Actual Si&amp;ze</source>
        <translation>実際のサイズ(&amp;Z)</translation>
    </message>
    <message>
        <source>S&amp;how Structure</source>
        <translation>構造を表示(&amp;H)</translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation>すべて選択(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Deselect</source>
        <translation>選択解除(&amp;D)</translation>
    </message>
    <message>
        <source>Nudge Left</source>
        <translation>左へ移動</translation>
    </message>
    <message>
        <source>Nudge Right</source>
        <translation>右へ移動</translation>
    </message>
    <message>
        <source>Nudge Up</source>
        <translation>上へ移動</translation>
    </message>
    <message>
        <source>Nudge Down</source>
        <translation>下へ移動</translation>
    </message>
    <message>
        <source>%1 by %2</source>
        <translation>%1 (%2 ピクセル)</translation>
    </message>
    <message>
        <source>Export P&amp;NG…</source>
        <translation>PNG を書き出す(&amp;N)…</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>削除(&amp;D)</translation>
    </message>
    <message>
        <source>Delete &amp;Without Keeping Shape</source>
        <translation>形を保たずに削除(&amp;W)</translation>
    </message>
    <message>
        <source>&amp;Insert Point</source>
        <translation>点の挿入(&amp;I)</translation>
    </message>
    <message>
        <source>Make &amp;Lines</source>
        <translation>直線にする(&amp;L)</translation>
    </message>
    <message>
        <source>Make C&amp;urves</source>
        <translation>曲線にする(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Smooth</source>
        <translation>滑らかにする(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Close Figure</source>
        <translation>図形を閉じる(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Open Figure</source>
        <translation>図形を開く(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Reverse Direction</source>
        <translation>向きを反転(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Delete Figure</source>
        <translation>図形の削除(&amp;D)</translation>
    </message>
    <message>
        <source>Remove O&amp;verlaps</source>
        <translation>重なりの除去(&amp;V)</translation>
    </message>
    <message>
        <source>Po&amp;ints</source>
        <translation>点(&amp;I)</translation>
    </message>
    <message>
        <source>&amp;Figures</source>
        <translation>図形(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>表示(&amp;V)</translation>
    </message>
</context>
<context>
    <name>OutlineExport</name>
    <message>
        <source>the text makes %1 points, more than the %2 the outline can hold; the first %3 are written, whole letters only.</source>
        <translation>テキストは %1 個の点になり、アウトラインに入る %2 個を超えます。文字単位で、最初の %3 個の点を書き出します。</translation>
    </message>
    <message>
        <source>the document makes %1 points, more than the %2 the outline can hold; the first %3 are written, whole figures only.</source>
        <translation>文書は %1 個の点になり、アウトラインに入る %2 個を超えます。図形単位で、最初の %3 個の点を書き出します。</translation>
    </message>
    <message>
        <source>cannot write to standard output: %1</source>
        <translation>標準出力に書き込めません: %1</translation>
    </message>
    <message>
        <source>cannot write “%1”: %2</source>
        <translation>「%1」に書き込めません: %2</translation>
    </message>
    <message>
        <source>%1 Nothing is left to write.</source>
        <translation>%1 書き出すものが残りません。</translation>
    </message>
</context>
<context>
    <name>OutlineGeneration</name>
    <message>
        <source>“%1”</source>
        <translation>「%1」</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>No installed font has an outline for %1: it is left out.</source>
        <translation>%1 のアウトラインを持つフォントがインストールされていないため、省きます。</translation>
    </message>
    <message>
        <source>No installed font has an outline for %1: they are left out.</source>
        <translation>%1 のアウトラインを持つフォントがインストールされていないため、これらを省きます。</translation>
    </message>
</context>
<context>
    <name>PngExport</name>
    <message>
        <source>The outline could not be drawn.</source>
        <translation>アウトラインを描けませんでした。</translation>
    </message>
    <message>
        <source>The image would be %1 × %2 pixels at this scale; at most %L3 pixels a side and %L4 in all can be written.</source>
        <translation>この倍率では画像が %1 × %2 ピクセルになります。書き出せるのは 1 辺 %L3 ピクセル、全体で %L4 ピクセルまでです。</translation>
    </message>
    <message>
        <source>There is not enough memory for an image of %1 × %2 pixels.</source>
        <translation>%1 × %2 ピクセルの画像に足りるメモリがありません。</translation>
    </message>
</context>
<context>
    <name>ReadNotes</name>
    <message>
        <source>Text and images in the document are left out: only its shapes are taken.</source>
        <translation>文書の中のテキストと画像は除きました。図形だけを取り込みます。</translation>
    </message>
    <message>
        <source>Text in the document is left out: only its shapes are taken.</source>
        <translation>文書の中のテキストは除きました。図形だけを取り込みます。</translation>
    </message>
    <message>
        <source>Images in the document are left out: only its shapes are taken.</source>
        <translation>文書の中の画像は除きました。図形だけを取り込みます。</translation>
    </message>
    <message>
        <source>The paint of the document&apos;s gradients, patterns and filters is left out: the shapes they paint are taken.</source>
        <translation>文書のグラデーション、パターン、フィルターの塗りは除きました。それらが塗る図形は取り込みます。</translation>
    </message>
    <message>
        <source>The markers (arrowheads) of the document&apos;s lines are left out.</source>
        <translation>文書の線のマーカー（矢印など）は除きました。</translation>
    </message>
    <message>
        <source>One shape was united with a shape it overlaps into their common outline.</source>
        <translation>重なり合う図形を一つの輪郭に合わせました（1 個）。</translation>
    </message>
    <message>
        <source>%1 shapes that overlap were united into their common outline.</source>
        <translation>重なり合う %1 個の図形を一つの輪郭に合わせました。</translation>
    </message>
    <message>
        <source>One stroke became the outline it covers.</source>
        <translation>1 本の線を、線が覆う輪郭にしました。</translation>
    </message>
    <message>
        <source>%1 strokes became the outlines they cover.</source>
        <translation>%1 本の線を、線が覆う輪郭にしました。</translation>
    </message>
</context>
<context>
    <name>StructureReadout</name>
    <message>
        <source>figure start</source>
        <translation>図形の始点</translation>
    </message>
    <message>
        <source>line end</source>
        <translation>線分の終点</translation>
    </message>
    <message>
        <source>first control point</source>
        <translation>第 1 制御点</translation>
    </message>
    <message>
        <source>second control point</source>
        <translation>第 2 制御点</translation>
    </message>
    <message>
        <source>curve end</source>
        <translation>曲線の終点</translation>
    </message>
    <message>
        <source>%1, closes the figure</source>
        <translation>%1、図形を閉じる</translation>
    </message>
    <message>
        <source>x %1, y %2</source>
        <translation>x %1、y %2</translation>
    </message>
    <message>
        <source>Point %1 (%2): %3, %4, moved %5, %6</source>
        <translation>点 %1 (%2): %3, %4、移動 %5, %6</translation>
    </message>
    <message>
        <source>%1 — point %2 (%3): %4, %5</source>
        <translation>%1 — 点 %2 (%3): %4, %5</translation>
    </message>
</context>
<context>
    <name>SvgReader</name>
    <message>
        <source>The document has a number that is not finite (in “%1”).</source>
        <translation>文書に有限でない数があります（「%1」の中）。</translation>
    </message>
    <message>
        <source>The document has path data it cannot be read from (“%1” in it).</source>
        <translation>文書に読み取れないパスデータがあります（その中の「%1」）。</translation>
    </message>
    <message>
        <source>The document has a number beyond ±%L1: %2.</source>
        <translation>文書に ±%L1 を超える数があります: %2。</translation>
    </message>
    <message>
        <source>The document is not SVG: it is a document of type “%1”.</source>
        <translation>文書は SVG ではありません。種類「%1」の文書です。</translation>
    </message>
    <message>
        <source>The document declares entities, which are not read.</source>
        <translation>文書がエンティティを宣言しています。エンティティは読み込みません。</translation>
    </message>
    <message>
        <source>The document refers to entities, which are not read.</source>
        <translation>文書がエンティティを参照しています。エンティティは読み込みません。</translation>
    </message>
    <message>
        <source>The document nests its elements more than %1 levels deep.</source>
        <translation>文書の要素の入れ子が %1 段を超えています。</translation>
    </message>
    <message>
        <source>The document is not SVG: its root element is &lt;%1&gt;.</source>
        <translation>文書は SVG ではありません。ルート要素が &lt;%1&gt; です。</translation>
    </message>
    <message>
        <source>The document is not SVG: its &lt;svg&gt; root is not in the SVG namespace.</source>
        <translation>文書は SVG ではありません。ルートの &lt;svg&gt; が SVG の名前空間にありません。</translation>
    </message>
    <message>
        <source>The document is not XML (line %1: %2).</source>
        <translation>文書は XML ではありません（%1 行目: %2）。</translation>
    </message>
    <message>
        <source>The document is not well-formed XML (line %1: %2).</source>
        <translation>文書は整形式の XML ではありません（%1 行目: %2）。</translation>
    </message>
    <message>
        <source>The document is empty.</source>
        <translation>文書が空です。</translation>
    </message>
    <message>
        <source>The document nests its elements more than %1 levels deep through &lt;use&gt;.</source>
        <translation>文書の要素の入れ子が &lt;use&gt; を通じて %1 段を超えています。</translation>
    </message>
    <message>
        <source>The document draws more than %L1 elements, counting those &lt;use&gt; draws again.</source>
        <translation>文書が描く要素は、&lt;use&gt; で再び描くものを含めて %L1 個を超えています。</translation>
    </message>
    <message>
        <source>The document places a point outside the pixels the outline can hold (±2^31).</source>
        <translation>文書がアウトラインで表せるピクセルの範囲（±2^31）の外に点を置いています。</translation>
    </message>
    <message>
        <source>The document is larger than %1 MiB.</source>
        <translation>文書が %1 MiB より大きいです。</translation>
    </message>
    <message>
        <source>no drawing in it</source>
        <translation>描くものがありません</translation>
    </message>
    <message>
        <source>Qt SVG could not read the document: %1.</source>
        <translation>Qt SVG が文書を読めませんでした: %1。</translation>
    </message>
    <message>
        <source>The document has only text or images, which are not taken.</source>
        <translation>文書にはテキストか画像しかありません。これらは取り込みません。</translation>
    </message>
    <message>
        <source>The document has nothing to draw.</source>
        <translation>文書に描くものがありません。</translation>
    </message>
    <message>
        <source>The document is too large to be moved into the window.</source>
        <translation>文書が大きすぎて、ウィンドウの中に移せません。</translation>
    </message>
    <message>
        <source>The text is empty.</source>
        <translation>テキストが空です。</translation>
    </message>
    <message>
        <source>The text is neither an SVG document nor path data.</source>
        <translation>テキストは SVG 文書でもパスデータでもありません。</translation>
    </message>
    <message>
        <source>The file %1 does not exist.</source>
        <translation>ファイル %1 はありません。</translation>
    </message>
    <message>
        <source>%1 is a folder, not a file.</source>
        <translation>%1 はファイルではなくフォルダーです。</translation>
    </message>
    <message>
        <source>The file %1 is larger than %2 MiB.</source>
        <translation>ファイル %1 が %2 MiB より大きいです。</translation>
    </message>
    <message>
        <source>The file %1 could not be opened: %2.</source>
        <translation>ファイル %1 を開けませんでした: %2。</translation>
    </message>
    <message>
        <source>The file %1 could not be read: %2.</source>
        <translation>ファイル %1 を読めませんでした: %2。</translation>
    </message>
    <message>
        <source>The read was cancelled.</source>
        <translation>読み込みを取り消しました。</translation>
    </message>
    <message>
        <source>The document has a mask (&lt;mask id=&quot;%1&quot;&gt;), which an outline cannot show.</source>
        <translation>文書にマスク（&lt;mask id=&quot;%1&quot;&gt;）があります。マスクは輪郭では表せません。</translation>
    </message>
    <message>
        <source>The document clips with text (&lt;clipPath id=&quot;%1&quot;&gt;), which is not read.</source>
        <translation>文書がテキストでクリップしています（&lt;clipPath id=&quot;%1&quot;&gt;）。これは読み込みません。</translation>
    </message>
    <message>
        <source>The document has a clip path that is clipped itself (&lt;clipPath id=&quot;%1&quot;&gt;), which is not read.</source>
        <translation>文書に、それ自体がクリップされたクリップパスがあります（&lt;clipPath id=&quot;%1&quot;&gt;）。これは読み込みません。</translation>
    </message>
    <message>
        <source>The document sets %1 in a style sheet, which is not read.</source>
        <translation>文書がスタイルシートで %1 を指定しています。これは読み込みません。</translation>
    </message>
    <message>
        <source>The document has more than %L1 elements.</source>
        <translation>文書の要素が %L1 個を超えています。</translation>
    </message>
    <message>
        <source>The document has a path with a run of “%1” commands longer than Qt SVG reads of one path.</source>
        <translation>文書に、Qt SVG が一つのパスとして読める長さを超えて「%1」コマンドが続くパスがあります。</translation>
    </message>
    <message>
        <source>A clip path of the document could not be applied (%1).</source>
        <translation>文書のクリップパスを適用できませんでした（%1）。</translation>
    </message>
    <message>
        <source>The document&apos;s style sheet hides parts of the drawing from the reader.</source>
        <translation>文書のスタイルシートが、描画の一部を読み込みから隠しています。</translation>
    </message>
    <message>
        <source>The shapes of the document could not be united into one outline (%1).</source>
        <translation>文書の図形を一つの輪郭に合わせられませんでした（%1）。</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Generate</source>
        <translation>生成</translation>
    </message>
    <message>
        <source>The text makes %1 points, more than the %2 the outline can hold. The first %3 points are kept, whole letters only.</source>
        <translation>テキストは %1 点になり、アウトラインに入る %2 点を超えます。先頭の %3 点を、文字単位で残しました。</translation>
    </message>
    <message>
        <source>Text and Font</source>
        <translation>テキストとフォント</translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted as an outline.</source>
        <translation>クリップボードにはアウトラインとして貼り付けられるものがありません。</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>“%1” could not be opened.</source>
        <translation>「%1」を開けませんでした。</translation>
    </message>
    <message>
        <source>The document makes %1 points, more than the %2 the outline can hold. The first %3 points are kept, whole figures only.</source>
        <translation>文書は %1 個の点になり、アウトラインに入る %2 個を超えます。図形単位で、最初の %3 個の点を残しました。</translation>
    </message>
    <message>
        <source>Save Outline</source>
        <translation>アウトラインの保存</translation>
    </message>
    <message>
        <source>Open Outline</source>
        <translation>アウトラインを開く</translation>
    </message>
    <message>
        <source>SVG images (*.svg)</source>
        <translation>SVG 画像 (*.svg)</translation>
    </message>
    <message>
        <source>“%1” could not be saved.</source>
        <translation>「%1」を保存できませんでした。</translation>
    </message>
    <message>
        <source>The outline has changes that are not saved.</source>
        <translation>アウトラインに保存していない変更があります。</translation>
    </message>
    <message>
        <source>“%1” has changes that are not saved.</source>
        <translation>「%1」に保存していない変更があります。</translation>
    </message>
    <message>
        <source>Save them before closing?</source>
        <translation>閉じる前に保存しますか?</translation>
    </message>
    <message>
        <source>Save them before opening “%1”?</source>
        <translation>「%1」を開く前に保存しますか？</translation>
    </message>
    <message>
        <source>“%1” could not be exported.</source>
        <translation>「%1」を書き出せませんでした。</translation>
    </message>
    <message>
        <source>Reading “%1”…</source>
        <translation>「%1」を読み込んでいます…</translation>
    </message>
    <message>
        <source>Reading the clipboard…</source>
        <translation>クリップボードを読み込んでいます…</translation>
    </message>
</context>
<context>
    <name>UndoHistory</name>
    <message>
        <source>Move Point %1</source>
        <translation>点 %1 の移動</translation>
    </message>
    <message>
        <source>Move %1 Points</source>
        <translation>%1 点の移動</translation>
    </message>
</context>
<context>
    <name>pathedit::PngExportDialog</name>
    <message>
        <source>&amp;Browse…</source>
        <translation>参照(&amp;B)…</translation>
    </message>
    <message>
        <source>Export PNG</source>
        <translation>PNG の書き出し</translation>
    </message>
    <message>
        <source> ×</source>
        <translation> 倍</translation>
    </message>
    <message>
        <source>&amp;File:</source>
        <translation>ファイル(&amp;F):</translation>
    </message>
    <message>
        <source>S&amp;cale:</source>
        <translation>倍率(&amp;C):</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>書き出す(&amp;E)</translation>
    </message>
    <message>
        <source>%1 × %2 pixels</source>
        <translation>%1 × %2 ピクセル</translation>
    </message>
    <message>
        <source>PNG images (*.png)</source>
        <translation>PNG 画像 (*.png)</translation>
    </message>
    <message>
        <source>%1 is a folder.</source>
        <translation>%1 はフォルダーです。</translation>
    </message>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 はすでにあります。置き換えますか？</translation>
    </message>
</context>
<context>
    <name>pathedit::StructureCommands</name>
    <message>
        <source>%1 cannot change this outline.</source>
        <translation>「%1」ではこのアウトラインを変更できません。</translation>
    </message>
    <message>
        <source>Its points are not laid out as figures that each start with a move-to, with Bézier points in threes and the close flag only on a figure&apos;s last point.</source>
        <translation>点の並びが、図形ごとに移動で始まり、ベジェ点が3つずつ組になり、閉じるフラグが図形の最後の点にだけある形になっていません。</translation>
    </message>
    <message>
        <source>%1 would make %2 points, more than the %3 the outline can hold.</source>
        <translation>「%1」を行うと点が %2 個になり、アウトラインに収まる %3 個を超えます。</translation>
    </message>
    <message>
        <source>The outline is left as it was.</source>
        <translation>アウトラインは元のままです。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete Without Keeping Shape</source>
        <translation>形を保たずに削除</translation>
    </message>
    <message>
        <source>Insert Point</source>
        <translation>点の挿入</translation>
    </message>
    <message>
        <source>Make Lines</source>
        <translation>直線にする</translation>
    </message>
    <message>
        <source>Make Curves</source>
        <translation>曲線にする</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>滑らかにする</translation>
    </message>
    <message>
        <source>Close Figure</source>
        <translation>図形を閉じる</translation>
    </message>
    <message>
        <source>Open Figure</source>
        <translation>図形を開く</translation>
    </message>
    <message>
        <source>Reverse Direction</source>
        <translation>向きを反転</translation>
    </message>
    <message>
        <source>Delete Figure</source>
        <translation>図形の削除</translation>
    </message>
    <message>
        <source>Remove Overlaps</source>
        <translation>重なりの除去</translation>
    </message>
    <message>
        <source>Removing overlaps…</source>
        <translation>重なりを除去しています…</translation>
    </message>
    <message>
        <source>Remove Overlaps could not unite these figures, so the outline is left as it was.</source>
        <translation>重なりの除去でこれらの図形を合成できなかったため、アウトラインは元のままです。</translation>
    </message>
    <message>
        <source>%1 needs the geometry module, which could not be loaded, so the outline is left as it was.</source>
        <translation>%1 には形状計算モジュールが必要ですが、読み込めなかったため、アウトラインは元のままです。</translation>
    </message>
</context>
<context>
    <name>pathedit::TextFontDialog</name>
    <message>
        <source>Regular</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>太字</translation>
    </message>
    <message>
        <source>Bold Italic</source>
        <translation>太字斜体</translation>
    </message>
    <message>
        <source>“%1” is not installed; the outline is drawn in “%2”.</source>
        <translation>「%1」はインストールされていません。アウトラインは「%2」で描きます。</translation>
    </message>
    <message>
        <source>Text and Font</source>
        <translation>テキストとフォント</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>テキスト(&amp;T):</translation>
    </message>
    <message>
        <source>&amp;Font:</source>
        <translation>フォント(&amp;F):</translation>
    </message>
    <message>
        <source>St&amp;yle:</source>
        <translation>スタイル(&amp;Y):</translation>
    </message>
    <message>
        <source>&amp;Size:</source>
        <translation>サイズ(&amp;S):</translation>
    </message>
    <message>
        <source>The text has %1 characters; at most %2 can be drawn.</source>
        <translation>テキストが %1 文字あります。描けるのは %2 文字までです。</translation>
    </message>
    <message>
        <source>Choose a font.</source>
        <translation>フォントを選んでください。</translation>
    </message>
</context>
</TS>
