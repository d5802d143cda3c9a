<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AboutToolWindow</name>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Welcome to the Lumivo software</source>
        <translation>歡迎使用 Lumivo 軟體</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Website : </source>
        <translation>網站：</translation>
    </message>
    <message>
        <source>Email : </source>
        <translation>電子郵件：</translation>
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
        <translation>確定</translation>
    </message>
    <message>
        <source>Copyright (C) Corvane. All rights reserved.</source>
        <translation>© Corvane. 版權所有。</translation>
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
        <translation>攝影機正被其他程式使用。請關閉該程式；攝影機一旦可用，畫面即會顯示。</translation>
    </message>
    <message>
        <source>You have no access to the camera. Add your user to the &quot;video&quot; group (for example: sudo usermod -aG video $USER), then log out and in again.</source>
        <translation>您沒有存取攝影機的權限。請將您的使用者加入 &quot;video&quot; 群組（例如：sudo usermod -aG video $USER），然後登出再重新登入。</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>攝影機</translation>
    </message>
    <message>
        <source>A camera other than a document camera is connected. To use it, open Settings in the side panel and choose it under &quot;Camera&quot;.</source>
        <translation>已連接非實物投影機的攝影機。若要使用，請開啟側邊面板的「設定」，並在「攝影機」中選擇它。</translation>
    </message>
</context>
<context>
    <name>CaptureCommands</name>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Please select a folder first.</source>
        <translation>請先選擇資料夾。</translation>
    </message>
    <message>
        <source>No printers found on this system.</source>
        <translation>在此系統上找不到印表機。</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>No snapshot was taken: there is no picture to take.</source>
        <translation>未拍照：沒有可拍攝的畫面。</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2.</source>
        <translation>無法儲存相片 %1：%2。</translation>
    </message>
    <message>
        <source>No snapshot was taken: no camera is connected.</source>
        <translation>未拍照：沒有連接攝影機。</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2. The continuous snapshots have stopped; the earlier ones are kept.</source>
        <translation>無法儲存相片 %1：%2。連拍已停止；先前拍攝的相片都已保留。</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>錄影</translation>
    </message>
    <message>
        <source>The recording could not start: %1.</source>
        <translation>無法開始錄影：%1。</translation>
    </message>
    <message>
        <source>there is no room left on the disk</source>
        <translation>磁碟已沒有剩餘空間</translation>
    </message>
    <message>
        <source>the recording folder cannot be written to</source>
        <translation>無法寫入錄影資料夾</translation>
    </message>
    <message>
        <source>the picture or the sound could not be recorded</source>
        <translation>無法錄製影像或聲音</translation>
    </message>
    <message>
        <source>Nothing had been recorded yet.</source>
        <translation>尚未錄下任何內容。</translation>
    </message>
    <message>
        <source>What was recorded until then is in %1. It will be repaired the next time the program starts.</source>
        <translation>在此之前錄下的內容位於 %1。下次啟動程式時會修復此檔案。</translation>
    </message>
    <message>
        <source>The recording stopped: %1.</source>
        <translation>錄影已停止：%1。</translation>
    </message>
    <message>
        <source>These recordings were cut off last time and have been repaired:
%1</source>
        <translation>這些錄影上次被中斷，現已修復：
%1</translation>
    </message>
</context>
<context>
    <name>ColorToolWindow</name>
    <message>
        <source>%1 px</source>
        <translation>%1 像素</translation>
    </message>
    <message>
        <source>No fill</source>
        <translation>不填滿</translation>
    </message>
</context>
<context>
    <name>DrawStyle</name>
    <message>
        <source>Black</source>
        <translation>黑色</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>紅色</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黃色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
</context>
<context>
    <name>EffectToolWindow</name>
    <message>
        <source>Color Effect</source>
        <translation>色彩特效</translation>
    </message>
</context>
<context>
    <name>FilmBar</name>
    <message>
        <source>Open film</source>
        <translation>開啟影片</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>倒轉</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>快轉</translation>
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
        <translation>課堂PDF</translation>
    </message>
    <message>
        <source>A PDF is being made. You will be told when it is ready.</source>
        <translation>正在製作PDF，完成後會通知您。</translation>
    </message>
    <message>
        <source>There are no pictures for a PDF: open a folder of pictures first.</source>
        <translation>沒有可製作PDF的圖片：請先開啟圖片資料夾。</translation>
    </message>
    <message>
        <source>There are no snapshots of today for a PDF.</source>
        <translation>沒有今天的相片可製作PDF。</translation>
    </message>
    <message>
        <source>Please choose a folder for snapshots in the settings first.</source>
        <translation>請先在設定中選擇相片資料夾。</translation>
    </message>
    <message>
        <source>The PDF %1 could not be saved: %2.</source>
        <translation>無法儲存PDF %1：%2。</translation>
    </message>
    <message>
        <source>The PDF is saved as
%1
Pictures in it: %2</source>
        <translation>PDF已儲存為
%1
圖片數：%2</translation>
    </message>
    <message>
        <source>Pictures that could not be read and were left out: %1</source>
        <translation>無法讀取而略過的圖片：%1</translation>
    </message>
</context>
<context>
    <name>LessonPdfWriter</name>
    <message>
        <source>none of the pictures could be read</source>
        <translation>所有圖片都無法讀取</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Live</source>
        <translation>即時影像</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>影片</translation>
    </message>
    <message>
        <source>Photograph</source>
        <translation>相片</translation>
    </message>
    <message>
        <source>Whiteboard</source>
        <translation>白板</translation>
    </message>
    <message>
        <source>Show the camera</source>
        <translation>顯示攝影機畫面</translation>
    </message>
    <message>
        <source>Play films</source>
        <translation>播放影片</translation>
    </message>
    <message>
        <source>Show photographs</source>
        <translation>顯示相片</translation>
    </message>
    <message>
        <source>Draw on a whiteboard</source>
        <translation>在白板上繪圖</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>錄影</translation>
    </message>
    <message>
        <source>Hide the tools</source>
        <translation>隱藏工具</translation>
    </message>
    <message>
        <source>Show the tools</source>
        <translation>顯示工具</translation>
    </message>
    <message>
        <source>Connect a document camera</source>
        <translation>請連接實物投影機</translation>
    </message>
    <message>
        <source>Open a film</source>
        <translation>開啟影片</translation>
    </message>
    <message>
        <source>Open a folder of pictures</source>
        <translation>開啟相片資料夾</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>實物投影機</translation>
    </message>
</context>
<context>
    <name>MaskToolWindow</name>
    <message>
        <source>Effect</source>
        <translation>特效</translation>
    </message>
    <message>
        <source>Circle spotlight</source>
        <translation>圓形聚光燈</translation>
    </message>
    <message>
        <source>Rectangle spotlight</source>
        <translation>矩形聚光燈</translation>
    </message>
    <message>
        <source>Cover the left half</source>
        <translation>遮住左半部</translation>
    </message>
    <message>
        <source>Cover the top half</source>
        <translation>遮住上半部</translation>
    </message>
</context>
<context>
    <name>NoticeWindow</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>OSDProcessor</name>
    <message>
        <source>Color</source>
        <translation>彩色</translation>
    </message>
    <message>
        <source>B &amp; W</source>
        <translation>黑白</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>負片</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>馬賽克</translation>
    </message>
    <message>
        <source>Best fit</source>
        <translation>最適</translation>
    </message>
    <message>
        <source>Frames: %1</source>
        <translation>影格: %1</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>%1: fold or open</source>
        <translation>%1：收合或展開</translation>
    </message>
</context>
<context>
    <name>PanelActions</name>
    <message>
        <source>Width</source>
        <translation>粗細</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>線條粗細</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>線條顏色</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>填滿顏色</translation>
    </message>
    <message>
        <source>Annotate</source>
        <translation>註記</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Freehand</source>
        <translation>手繪</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>圓形</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>箭頭</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角形</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Erase all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Clip image</source>
        <translation>擷取區域</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>平移</translation>
    </message>
    <message>
        <source>Fill background</source>
        <translation>填滿背景</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>遮罩</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>特效</translation>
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
        <translation>放大</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>重設縮放</translation>
    </message>
    <message>
        <source>Auto focus</source>
        <translation>自動對焦</translation>
    </message>
    <message>
        <source>Brightness down</source>
        <translation>降低亮度</translation>
    </message>
    <message>
        <source>Brightness up</source>
        <translation>提高亮度</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋轉</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>凍結畫面</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>錄製</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>錄影</translation>
    </message>
    <message>
        <source>Take snapshot</source>
        <translation>拍照</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>列印</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>背景顏色</translation>
    </message>
</context>
<context>
    <name>PhotographBar</name>
    <message>
        <source>Open folder</source>
        <translation>開啟資料夾</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>上一張相片</translation>
    </message>
    <message>
        <source>Slide show</source>
        <translation>投影片播放</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>下一張相片</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>縮圖</translation>
    </message>
    <message>
        <source>Slide show interval</source>
        <translation>投影片間隔</translation>
    </message>
    <message>
        <source>Seconds between pictures</source>
        <translation>相片間隔秒數</translation>
    </message>
</context>
<context>
    <name>PrintToolWindow</name>
    <message>
        <source>Print</source>
        <translation>列印</translation>
    </message>
    <message>
        <source>Print the picture shown</source>
        <translation>列印目前顯示的畫面</translation>
    </message>
    <message>
        <source>Make a PDF of the lesson: today&apos;s snapshots, or in Photograph mode the pictures of the open folder</source>
        <translation>製作課堂PDF：今天的相片，或在相片模式中為開啟資料夾內的圖片</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Freehand</source>
        <translation>手繪</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>直線</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>箭頭</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>圓形</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角形</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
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
        <translation>防閃爍</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解析度</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>拍照模式</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>相片儲存至</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>影片儲存至</translation>
    </message>
    <message>
        <source>RecordingSave</source>
        <translation>影片儲存至</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>選取</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>單張</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>連拍</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分鐘</translation>
    </message>
    <message>
        <source>hr</source>
        <translation>小時</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>確認</translation>
    </message>
    <message>
        <source>Using a recording resolution of %1x%2 may cause low framerate when the PC isn&apos;t powerful. Continue?</source>
        <translation>以 %1x%2 解析度錄影時，若電腦效能不足，影格速率可能會降低。要繼續嗎？</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Document camera</source>
        <translation>實物投影機</translation>
    </message>
    <message>
        <source>Any camera</source>
        <translation>任何攝影機</translation>
    </message>
    <message>
        <source>Chosen camera</source>
        <translation>所選攝影機</translation>
    </message>
    <message>
        <source>The camera chosen before; it is not plugged in now.</source>
        <translation>先前選擇的攝影機；目前未連接。</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>攝影機</translation>
    </message>
</context>
<context>
    <name>SideBySideCommand</name>
    <message>
        <source>Photograph beside the camera&apos;s picture</source>
        <translation>與攝影機畫面並排的相片</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>並排顯示</translation>
    </message>
    <message>
        <source>The picture %1 could not be read.</source>
        <translation>無法讀取圖片 %1。</translation>
    </message>
</context>
<context>
    <name>SideBySideToolWindow</name>
    <message>
        <source>Side by side</source>
        <translation>並排顯示</translation>
    </message>
    <message>
        <source>Frozen copy</source>
        <translation>凍結副本</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a frozen copy of itself</source>
        <translation>攝影機畫面與其凍結副本並排</translation>
    </message>
    <message>
        <source>Photograph…</source>
        <translation>相片…</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a photograph</source>
        <translation>攝影機畫面與相片並排</translation>
    </message>
    <message>
        <source>Single view</source>
        <translation>單一畫面</translation>
    </message>
    <message>
        <source>The camera&apos;s picture alone</source>
        <translation>僅顯示攝影機畫面</translation>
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
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>TextToolWindow</name>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
</context>
<context>
    <name>TimeLapseToolWindow</name>
    <message>
        <source>Time-lapse</source>
        <translation>縮時攝影</translation>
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
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1：%2</translation>
    </message>
</context>
</TS>
