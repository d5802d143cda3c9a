<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>AboutToolWindow</name>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Welcome to the Lumivo software</source>
        <translation>Lumivo ソフトウェアへようこそ</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Website : </source>
        <translation>ウェブ：</translation>
    </message>
    <message>
        <source>Email : </source>
        <translation>メール：</translation>
    </message>
    <message>
        <source>support@corvane.example</source>
        <translation>support@corvane.example</translation>
    </message>
    <message>
        <source>mailto:support@corvane.example</source>
        <translation>mailto:support@corvane.example</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright (C) Corvane. All rights reserved.</source>
        <translation>© Corvane. 無断転載を禁じます。</translation>
    </message>
    <message>
        <source>www.corvane.example</source>
        <translation>www.corvane.example</translation>
    </message>
    <message>
        <source>https://www.corvane.example/</source>
        <translation>https://www.corvane.example/</translation>
    </message>
    <message>
        <source>Tel : +1 555 0100</source>
        <translation>電話：+1 555 0100</translation>
    </message>
</context>
<context>
    <name>CameraNotices</name>
    <message>
        <source>The camera is in use by another program. Close that program; the camera is shown as soon as it is free.</source>
        <translation>カメラは別のプログラムで使用中です。そのプログラムを終了してください。カメラが空き次第、映像が表示されます。</translation>
    </message>
    <message>
        <source>You have no access to the camera. Add your user to the &quot;video&quot; group (for example: sudo usermod -aG video $USER), then log out and in again.</source>
        <translation>カメラにアクセスする権限がありません。ユーザーを &quot;video&quot; グループに追加し（例: sudo usermod -aG video $USER）、ログアウトしてから再度ログインしてください。</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
    <message>
        <source>A camera other than a document camera is connected. To use it, open Settings in the side panel and choose it under &quot;Camera&quot;.</source>
        <translation>書画カメラ以外のカメラが接続されています。使用するには、サイドパネルの「設定」を開き、「カメラ」で選択してください。</translation>
    </message>
</context>
<context>
    <name>CaptureCommands</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Please select a folder first.</source>
        <translation>先にフォルダーを選択してください。</translation>
    </message>
    <message>
        <source>No printers found on this system.</source>
        <translation>このシステムにはプリンターが見つかりません。</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>静止画</translation>
    </message>
    <message>
        <source>No snapshot was taken: there is no picture to take.</source>
        <translation>静止画は撮影されませんでした。撮影する画像がありません。</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2.</source>
        <translation>静止画 %1 を保存できませんでした: %2。</translation>
    </message>
    <message>
        <source>No snapshot was taken: no camera is connected.</source>
        <translation>静止画は撮影されませんでした。カメラが接続されていません。</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2. The continuous snapshots have stopped; the earlier ones are kept.</source>
        <translation>静止画 %1 を保存できませんでした: %2。連続撮影を停止しました。それまでの静止画は残っています。</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>The recording could not start: %1.</source>
        <translation>録画を開始できませんでした: %1。</translation>
    </message>
    <message>
        <source>there is no room left on the disk</source>
        <translation>ディスクに空き容量がありません</translation>
    </message>
    <message>
        <source>the recording folder cannot be written to</source>
        <translation>録画フォルダーに書き込めません</translation>
    </message>
    <message>
        <source>the picture or the sound could not be recorded</source>
        <translation>映像または音声を録画できませんでした</translation>
    </message>
    <message>
        <source>Nothing had been recorded yet.</source>
        <translation>まだ何も録画されていませんでした。</translation>
    </message>
    <message>
        <source>What was recorded until then is in %1. It will be repaired the next time the program starts.</source>
        <translation>それまでに録画された内容は %1 にあります。次回プログラムを起動したときに修復されます。</translation>
    </message>
    <message>
        <source>The recording stopped: %1.</source>
        <translation>録画が停止しました: %1。</translation>
    </message>
    <message>
        <source>These recordings were cut off last time and have been repaired:
%1</source>
        <translation>前回中断されたこれらの録画を修復しました:
%1</translation>
    </message>
</context>
<context>
    <name>ColorToolWindow</name>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>No fill</source>
        <translation>塗りつぶしなし</translation>
    </message>
</context>
<context>
    <name>DrawStyle</name>
    <message>
        <source>Black</source>
        <translation>黒</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>赤</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>青</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
</context>
<context>
    <name>EffectToolWindow</name>
    <message>
        <source>Color Effect</source>
        <translation>カラー効果</translation>
    </message>
</context>
<context>
    <name>FilmBar</name>
    <message>
        <source>Open film</source>
        <translation>動画を開く</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>一時停止</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>巻き戻し</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>早送り</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>音量</translation>
    </message>
</context>
<context>
    <name>LessonPdfCommand</name>
    <message>
        <source>PDF of the lesson</source>
        <translation>授業のPDF</translation>
    </message>
    <message>
        <source>A PDF is being made. You will be told when it is ready.</source>
        <translation>PDFを作成中です。完成したらお知らせします。</translation>
    </message>
    <message>
        <source>There are no pictures for a PDF: open a folder of pictures first.</source>
        <translation>PDFにする画像がありません。先に画像のフォルダーを開いてください。</translation>
    </message>
    <message>
        <source>There are no snapshots of today for a PDF.</source>
        <translation>PDFにする今日の静止画がありません。</translation>
    </message>
    <message>
        <source>Please choose a folder for snapshots in the settings first.</source>
        <translation>まず設定で静止画の保存先フォルダーを選んでください。</translation>
    </message>
    <message>
        <source>The PDF %1 could not be saved: %2.</source>
        <translation>PDF %1 を保存できませんでした: %2。</translation>
    </message>
    <message>
        <source>The PDF is saved as
%1
Pictures in it: %2</source>
        <translation>PDFを保存しました:
%1
画像の数: %2</translation>
    </message>
    <message>
        <source>Pictures that could not be read and were left out: %1</source>
        <translation>読み込めずに除外した画像: %1</translation>
    </message>
</context>
<context>
    <name>LessonPdfWriter</name>
    <message>
        <source>none of the pictures could be read</source>
        <translation>どの画像も読み込めませんでした</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Live</source>
        <translation>ライブ</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>Photograph</source>
        <translation>写真</translation>
    </message>
    <message>
        <source>Whiteboard</source>
        <translation>ホワイトボード</translation>
    </message>
    <message>
        <source>Show the camera</source>
        <translation>カメラ映像を表示</translation>
    </message>
    <message>
        <source>Play films</source>
        <translation>動画を再生</translation>
    </message>
    <message>
        <source>Show photographs</source>
        <translation>写真を表示</translation>
    </message>
    <message>
        <source>Draw on a whiteboard</source>
        <translation>ホワイトボードに描く</translation>
    </message>
    <message>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>Hide the tools</source>
        <translation>ツールを隠す</translation>
    </message>
    <message>
        <source>Show the tools</source>
        <translation>ツールを表示</translation>
    </message>
    <message>
        <source>Connect a document camera</source>
        <translation>書画カメラを接続してください</translation>
    </message>
    <message>
        <source>Open a film</source>
        <translation>動画を開く</translation>
    </message>
    <message>
        <source>Open a folder of pictures</source>
        <translation>写真のフォルダーを開く</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>書画カメラ</translation>
    </message>
</context>
<context>
    <name>MaskToolWindow</name>
    <message>
        <source>Effect</source>
        <translation>効果</translation>
    </message>
    <message>
        <source>Circle spotlight</source>
        <translation>円形スポットライト</translation>
    </message>
    <message>
        <source>Rectangle spotlight</source>
        <translation>四角形スポットライト</translation>
    </message>
    <message>
        <source>Cover the left half</source>
        <translation>左半分を隠す</translation>
    </message>
    <message>
        <source>Cover the top half</source>
        <translation>上半分を隠す</translation>
    </message>
</context>
<context>
    <name>NoticeWindow</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OSDProcessor</name>
    <message>
        <source>Color</source>
        <translation>カラー</translation>
    </message>
    <message>
        <source>B &amp; W</source>
        <translation>白黒</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>ネガ</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>モザイク</translation>
    </message>
    <message>
        <source>Best fit</source>
        <translation>全体</translation>
    </message>
    <message>
        <source>Frames: %1</source>
        <translation>コマ数: %1</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>%1: fold or open</source>
        <translation>%1：折りたたむ／開く</translation>
    </message>
</context>
<context>
    <name>PanelActions</name>
    <message>
        <source>Width</source>
        <translation>太さ</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>線の太さ</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>線の色</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>塗りつぶし</translation>
    </message>
    <message>
        <source>Annotate</source>
        <translation>書き込み</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>四角形</translation>
    </message>
    <message>
        <source>Freehand</source>
        <translation>フリーハンド</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>円</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>矢印</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角形</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>消しゴム</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Erase all</source>
        <translation>すべて消去</translation>
    </message>
    <message>
        <source>Clip image</source>
        <translation>範囲をコピー</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Fill background</source>
        <translation>背景の塗りつぶし</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>マスク</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>効果</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>調整</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>ズームをリセット</translation>
    </message>
    <message>
        <source>Auto focus</source>
        <translation>オートフォーカス</translation>
    </message>
    <message>
        <source>Brightness down</source>
        <translation>暗くする</translation>
    </message>
    <message>
        <source>Brightness up</source>
        <translation>明るくする</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>回転</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>フリーズ</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>撮影</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>Take snapshot</source>
        <translation>静止画を撮影</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景色</translation>
    </message>
</context>
<context>
    <name>PhotographBar</name>
    <message>
        <source>Open folder</source>
        <translation>フォルダーを開く</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>前の写真</translation>
    </message>
    <message>
        <source>Slide show</source>
        <translation>スライドショー</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>次の写真</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>サムネイル</translation>
    </message>
    <message>
        <source>Slide show interval</source>
        <translation>スライドショーの間隔</translation>
    </message>
    <message>
        <source>Seconds between pictures</source>
        <translation>写真の切り替え秒数</translation>
    </message>
</context>
<context>
    <name>PrintToolWindow</name>
    <message>
        <source>Print</source>
        <translation>印刷</translation>
    </message>
    <message>
        <source>Print the picture shown</source>
        <translation>表示中の画像を印刷</translation>
    </message>
    <message>
        <source>Make a PDF of the lesson: today&apos;s snapshots, or in Photograph mode the pictures of the open folder</source>
        <translation>授業のPDFを作成: 今日の静止画、または写真モードでは開いているフォルダーの画像</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Freehand</source>
        <translation>フリーハンド</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>矢印</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>四角形</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>円</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角形</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>消しゴム</translation>
    </message>
</context>
<context>
    <name>SettingsToolWindow</name>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>フリッカー</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解像度</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>撮影</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>画像の保存先</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>録画</translation>
    </message>
    <message>
        <source>RecordingSave</source>
        <translation>録画の保存先</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>1 枚</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>連続</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>hr</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Using a recording resolution of %1x%2 may cause low framerate when the PC isn&apos;t powerful. Continue?</source>
        <translation>%1x%2 の解像度で録画すると、PC の性能が十分でない場合にフレームレートが低下することがあります。続行しますか？</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Document camera</source>
        <translation>書画カメラ</translation>
    </message>
    <message>
        <source>Any camera</source>
        <translation>任意のカメラ</translation>
    </message>
    <message>
        <source>Chosen camera</source>
        <translation>選択したカメラ</translation>
    </message>
    <message>
        <source>The camera chosen before; it is not plugged in now.</source>
        <translation>以前に選択したカメラです。現在は接続されていません。</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>カメラ</translation>
    </message>
</context>
<context>
    <name>SideBySideCommand</name>
    <message>
        <source>Photograph beside the camera&apos;s picture</source>
        <translation>カメラ映像の横に並べる写真</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>並べて表示</translation>
    </message>
    <message>
        <source>The picture %1 could not be read.</source>
        <translation>画像 %1 を読み込めませんでした。</translation>
    </message>
</context>
<context>
    <name>SideBySideToolWindow</name>
    <message>
        <source>Side by side</source>
        <translation>並べて表示</translation>
    </message>
    <message>
        <source>Frozen copy</source>
        <translation>静止コピー</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a frozen copy of itself</source>
        <translation>カメラ映像とその静止コピーを並べて表示</translation>
    </message>
    <message>
        <source>Photograph…</source>
        <translation>写真…</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a photograph</source>
        <translation>カメラ映像と写真を並べて表示</translation>
    </message>
    <message>
        <source>Single view</source>
        <translation>1画面表示</translation>
    </message>
    <message>
        <source>The camera&apos;s picture alone</source>
        <translation>カメラ映像のみを表示</translation>
    </message>
</context>
<context>
    <name>StyleWindow</name>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>TextToolWindow</name>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
</context>
<context>
    <name>TimeLapseToolWindow</name>
    <message>
        <source>Time-lapse</source>
        <translation>タイムラプス</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
</TS>
