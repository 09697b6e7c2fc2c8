<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Menu</name>
    <message>
        <source>盤面初期配置</source>
        <translation>Starting Position</translation>
    </message>
    <message>
        <source>盤面をコピー</source>
        <translation>Copy Diagram</translation>
    </message>
    <message>
        <source>盤面をペースト</source>
        <translation>Paste Position</translation>
    </message>
    <message>
        <source>全駒駒入れへ</source>
        <translation>Clear Board</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>手番を入れ替える</source>
        <translation>Switch Side to Move</translation>
    </message>
    <message>
        <source>左右反転</source>
        <translation>Mirror Left to Right</translation>
    </message>
    <message>
        <source>白黒反転</source>
        <translation>Swap Colours</translation>
    </message>
    <message>
        <source>FENをコピー</source>
        <translation>Copy FEN</translation>
    </message>
    <message>
        <source>画像としてコピー</source>
        <translation>Copy as Picture</translation>
    </message>
    <message>
        <source>画像を保存…</source>
        <translation>Save Picture…</translation>
    </message>
    <message>
        <source>メニュー</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>開く…</source>
        <translation>Open…</translation>
    </message>
</context>
<context>
    <name>Options</name>
    <message>
        <source>設定</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>符号</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>コピーする盤面の上に筋の文字 a〜h を書く</source>
        <translation>Write the file letters a to h above the copied diagram</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>半角の文字と空白：等幅のフォントで筋の上に揃う</source>
        <translation>Half-width letters and spaces: line up over the files in a monospaced font</translation>
    </message>
    <message>
        <source>HTML</source>
        <translation>HTML</translation>
    </message>
    <message>
        <source>HTMLの掲示板の幅に合わせた空白：今のブラウザでは盤の外まで伸びる</source>
        <translation>Spaced for HTML message boards: run past the board in today&apos;s browsers</translation>
    </message>
    <message>
        <source>全角</source>
        <translation>Full-width</translation>
    </message>
    <message>
        <source>全角の空白だけ：プロポーショナルフォントでも筋の上に揃う</source>
        <translation>Full-width spaces only: line up over the files in proportional fonts too</translation>
    </message>
    <message>
        <source>最後に動かした駒を星にする</source>
        <translation>Star the Last Piece Moved</translation>
    </message>
    <message>
        <source>コピーで、最後に置いた駒の印を★か☆にする</source>
        <translation>In the copy, mark the piece put down last with ★ or ☆</translation>
    </message>
    <message>
        <source>テンプレートを挿入</source>
        <translation>Insert Legend</translation>
    </message>
    <message>
        <source>コピーする盤面の右に駒の名前の凡例を書く</source>
        <translation>Write a legend of the piece names beside the copied diagram</translation>
    </message>
    <message>
        <source>取った駒</source>
        <translation>Captured Pieces</translation>
    </message>
    <message>
        <source>コピーに、駒入れにある駒を両軍一行ずつ書く</source>
        <translation>List the pieces in the box with the copy, one line for each side</translation>
    </message>
    <message>
        <source>地合</source>
        <translation>Control Map</translation>
    </message>
    <message>
        <source>各升に両軍の何枚の駒が利いているかを見せる</source>
        <translation>Show how many pieces of each side attack or defend each square</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>升を利きの多さで塗る：白は青、黒は赤</source>
        <translation>Colour each square by its control: blue for White, red for Black</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>Counts</translation>
    </message>
    <message>
        <source>各升に利いている白と黒の駒の数を書く</source>
        <translation>Write on each square how many white and black pieces reach it</translation>
    </message>
    <message>
        <source>危ない駒</source>
        <translation>Pieces in Danger</translation>
    </message>
    <message>
        <source>相手の利きが味方の利きより多い駒に印を付ける：静かな局面では何も出ない</source>
        <translation>Mark pieces attacked more often than defended: a quiet position shows none</translation>
    </message>
    <message>
        <source>画像に地合を描く</source>
        <translation>Control Map in Pictures</translation>
    </message>
    <message>
        <source>コピー・保存する画像にも色・数字・印を描く：外すと素の盤になる</source>
        <translation>Copied and saved pictures show the colours, counts and marks too; unchecked, the plain board</translation>
    </message>
    <message>
        <source>駒入れ</source>
        <translation>Piece Box</translation>
    </message>
    <message>
        <source>盤の右に駒入れを出す</source>
        <translation>Show the piece box to the right of the board</translation>
    </message>
    <message>
        <source>手番を書く</source>
        <translation>Write Side to Move</translation>
    </message>
    <message>
        <source>コピーの最後にどちらの手番かを書く</source>
        <translation>End the copy with the side to move</translation>
    </message>
    <message>
        <source>盤面反転</source>
        <translation>Flip Board</translation>
    </message>
    <message>
        <source>黒の側から見た盤を表示し、コピーする</source>
        <translation>Show and copy the board from Black&apos;s side</translation>
    </message>
    <message>
        <source>表示倍率</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>画面の盤の大きさ（Ctrl++ と Ctrl+- でも変わる）</source>
        <translation>Size of the board on screen (Ctrl++ and Ctrl+- change it too)</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>盤を288ピクセル四方で表示する</source>
        <translation>Show the board 288 pixels square</translation>
    </message>
    <message>
        <source>150%</source>
        <translation>150%</translation>
    </message>
    <message>
        <source>盤を432ピクセル四方で表示する</source>
        <translation>Show the board 432 pixels square</translation>
    </message>
    <message>
        <source>200%</source>
        <translation>200%</translation>
    </message>
    <message>
        <source>盤を576ピクセル四方で表示する</source>
        <translation>Show the board 576 pixels square</translation>
    </message>
    <message>
        <source>300%</source>
        <translation>300%</translation>
    </message>
    <message>
        <source>盤を864ピクセル四方で表示する</source>
        <translation>Show the board 864 pixels square</translation>
    </message>
    <message>
        <source>言語</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>メニューとメッセージの言語：盤面の文字は変わらない</source>
        <translation>Language of the menus and messages; the diagram text stays as it is</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>システムの言語に従う：日本語以外なら英語</source>
        <translation>Follow the system&apos;s language: English unless it is Japanese</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>日本語で表示する</source>
        <translation>Show the interface in Japanese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>英語で表示する</source>
        <translation>Show the interface in English</translation>
    </message>
    <message>
        <source>パネル</source>
        <translation>Side Panel</translation>
    </message>
    <message>
        <source>盤の右にFEN・手番・キャスリング・局面の問題・エンジンの解析を出す</source>
        <translation>Show the FEN, side to move, castling, the position&apos;s problems and an engine&apos;s analysis beside the board</translation>
    </message>
    <message>
        <source>解析を書く</source>
        <translation>Write Analysis</translation>
    </message>
    <message>
        <source>コピーの最後にパネルの評価と最善手順を書く</source>
        <translation>End the copy with the panel&apos;s evaluation and best line</translation>
    </message>
</context>
<context>
    <name>Words</name>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>(駒箱)</source>
        <translation>(box)</translation>
    </message>
    <message>
        <source>%1%2をとりあげた</source>
        <translation>%1 %2 lifted</translation>
    </message>
    <message>
        <source>%1%2をおいた</source>
        <translation>%1 %2 put down</translation>
    </message>
    <message>
        <source>%1%2をとって、%3をおいた</source>
        <translation>%1 %2 taken, %3 put down</translation>
    </message>
    <message>
        <source>%1%2を駒箱にいれた</source>
        <translation>%1 %2 sent to the box</translation>
    </message>
    <message>
        <source>%1%2をもどした</source>
        <translation>%1 %2 put back</translation>
    </message>
    <message>
        <source>%1プロモーション</source>
        <translation>%1 promoted</translation>
    </message>
    <message>
        <source>全部駒箱にいれた。</source>
        <translation>All pieces put in the box.</translation>
    </message>
    <message>
        <source>白番にした</source>
        <translation>White to move</translation>
    </message>
    <message>
        <source>黒番にした</source>
        <translation>Black to move</translation>
    </message>
    <message>
        <source>左右反転した</source>
        <translation>Board mirrored left to right</translation>
    </message>
    <message>
        <source>白黒反転した</source>
        <translation>Colours swapped</translation>
    </message>
    <message>
        <source>元に戻した</source>
        <translation>Undone</translation>
    </message>
    <message>
        <source>やり直した</source>
        <translation>Redone</translation>
    </message>
    <message>
        <source>クリップボードから転送完了</source>
        <translation>Pasted from the clipboard</translation>
    </message>
    <message>
        <source>クリップボードから転送失敗（%1 が指せない）</source>
        <translation>Nothing pasted from the clipboard (%1 cannot be played)</translation>
    </message>
    <message>
        <source>クリップボードから転送失敗</source>
        <translation>Nothing pasted from the clipboard</translation>
    </message>
    <message>
        <source>クリップボードに転送完了</source>
        <translation>Copied to the clipboard</translation>
    </message>
    <message numerus="yes">
        <source>FENをコピーした（%n個の駒を省いた）</source>
        <translation>
            <numerusform>FEN copied (%n piece left out)</numerusform>
            <numerusform>FEN copied (%n pieces left out)</numerusform>
        </translation>
    </message>
    <message>
        <source>FENをコピーした</source>
        <translation>FEN copied</translation>
    </message>
    <message>
        <source>画像をコピーした</source>
        <translation>Picture copied</translation>
    </message>
    <message>
        <source>設定を保存できません</source>
        <translation>The settings cannot be saved</translation>
    </message>
    <message>
        <source>Ｐｅｌｍｏ Ver.%1</source>
        <translation>Pelmo %1</translation>
    </message>
    <message>
        <source>「%1」 Ｐｅｌｍｏ Ver.%2</source>
        <translation>%1 – Pelmo %2</translation>
    </message>
    <message>
        <source>%1&#x3000;なし</source>
        <translation>%1  none</translation>
    </message>
    <message>
        <source>&#x3000;白%1:</source>
        <translation>  White %1:</translation>
    </message>
    <message>
        <source>&#x3000;黒%1:</source>
        <translation>  Black %1:</translation>
    </message>
    <message>
        <source>画像を保存</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>%1 に書き込めませんでした。</source>
        <translation>Could not write %1.</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>%1の王がありません</source>
        <translation>%1 has no king</translation>
    </message>
    <message>
        <source>%1の王が二つ以上あります</source>
        <translation>%1 has more than one king</translation>
    </message>
    <message>
        <source>%1の兵が1段目か8段目にあります</source>
        <translation>%1 has a pawn on the first or eighth rank</translation>
    </message>
    <message>
        <source>手番でない%1の王に王手がかかっています</source>
        <translation>%1 is in check but not to move</translation>
    </message>
    <message>
        <source>%1の王に三つ以上の駒が王手をかけています</source>
        <translation>%1&apos;s king is in check from three or more pieces</translation>
    </message>
    <message>
        <source>%1の王への王手は直前のどの一手でもかけられません</source>
        <translation>No last move could have given the check to %1&apos;s king</translation>
    </message>
    <message>
        <source>%1の駒が16より多くあります</source>
        <translation>%1 has more than 16 pieces</translation>
    </message>
    <message>
        <source>%1の兵が8より多くあります</source>
        <translation>%1 has more than 8 pawns</translation>
    </message>
    <message>
        <source>%1の成った駒が、なくなった兵の数より多くあります</source>
        <translation>%1 has more promoted pieces than missing pawns</translation>
    </message>
    <message>
        <source>%1のキャスリングの権利が、王か塔のいない側にあります</source>
        <translation>%1 has a castling right on a side without its king or rook</translation>
    </message>
    <message>
        <source>アンパッサンの升が、%1の兵の二歩進みと合いません</source>
        <translation>The en passant square does not fit a double step of a %1 pawn</translation>
    </message>
    <message>
        <source>%1にFENで書けない駒があります</source>
        <translation>%1 has a piece that FEN cannot write</translation>
    </message>
    <message>
        <source>ファイルから転送完了</source>
        <translation>Read from the file</translation>
    </message>
    <message>
        <source>ファイルから転送失敗</source>
        <translation>Nothing read from the file</translation>
    </message>
    <message>
        <source>ドロップから転送完了</source>
        <translation>Read from the drop</translation>
    </message>
    <message>
        <source>ドロップから転送失敗</source>
        <translation>Nothing read from the drop</translation>
    </message>
    <message>
        <source>ドロップから転送失敗（%1 が指せない）</source>
        <translation>Nothing read from the drop (%1 cannot be played)</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>局面のファイル (*.txt *.fen *.epd *.pgn);;すべてのファイル (*)</source>
        <translation>Positions (*.txt *.fen *.epd *.pgn);;All files (*)</translation>
    </message>
    <message>
        <source>%1 を読めませんでした（%2）。</source>
        <translation>Could not read %1 (%2).</translation>
    </message>
    <message>
        <source>%1 は大きすぎます（%2 MiB まで）。</source>
        <translation>%1 is too large (at most %2 MiB).</translation>
    </message>
    <message>
        <source>%1 は UTF-8 のテキストではありません。</source>
        <translation>%1 is not UTF-8 text.</translation>
    </message>
    <message>
        <source>%1 に局面が見つかりませんでした。</source>
        <translation>No position found in %1.</translation>
    </message>
    <message>
        <source>%1 の %2 が指せません。</source>
        <translation>%2 in %1 cannot be played.</translation>
    </message>
    <message>
        <source>設定を読み込めません</source>
        <translation>The settings cannot be read</translation>
    </message>
    <message>
        <source>設定を書き換えられません（ユーザーの設定フォルダに保存します）</source>
        <translation>The settings cannot be rewritten (saving them in the user&apos;s settings folder)</translation>
    </message>
    <message>
        <source>キャスリングできるようにした</source>
        <translation>Castling allowed</translation>
    </message>
    <message>
        <source>キャスリングできないようにした</source>
        <translation>Castling not allowed</translation>
    </message>
    <message>
        <source>FENの局面にした</source>
        <translation>Position set from the FEN</translation>
    </message>
    <message>
        <source>画像から盤面を読めなかった</source>
        <translation>No board could be read from the picture</translation>
    </message>
    <message>
        <source>白番</source>
        <translation>White to move</translation>
    </message>
    <message>
        <source>黒番</source>
        <translation>Black to move</translation>
    </message>
</context>
</TS>
