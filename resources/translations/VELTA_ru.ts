<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>AboutToolWindow</name>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Welcome to the Lumivo software</source>
        <translation>Добро пожаловать в Lumivo</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Версия</translation>
    </message>
    <message>
        <source>Website : </source>
        <translation>Сайт: </translation>
    </message>
    <message>
        <source>Email : </source>
        <translation>Почта: </translation>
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
        <translation>ОК</translation>
    </message>
    <message>
        <source>Copyright (C) Corvane. All rights reserved.</source>
        <translation>© Corvane. Все права защищены.</translation>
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
        <translation>Тел.: +1 555 0100</translation>
    </message>
</context>
<context>
    <name>CameraNotices</name>
    <message>
        <source>The camera is in use by another program. Close that program; the camera is shown as soon as it is free.</source>
        <translation>Камера используется другой программой. Закройте эту программу; изображение появится, как только камера освободится.</translation>
    </message>
    <message>
        <source>You have no access to the camera. Add your user to the &quot;video&quot; group (for example: sudo usermod -aG video $USER), then log out and in again.</source>
        <translation>Нет доступа к камере. Добавьте своего пользователя в группу &quot;video&quot; (например: sudo usermod -aG video $USER), затем выйдите из системы и войдите снова.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>A camera other than a document camera is connected. To use it, open Settings in the side panel and choose it under &quot;Camera&quot;.</source>
        <translation>Подключена камера, не являющаяся документ-камерой. Чтобы использовать её, откройте Настройки на боковой панели и выберите её в строке «Камера».</translation>
    </message>
</context>
<context>
    <name>CaptureCommands</name>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Please select a folder first.</source>
        <translation>Сначала выберите папку.</translation>
    </message>
    <message>
        <source>No printers found on this system.</source>
        <translation>В системе не найдено ни одного принтера.</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Снимок</translation>
    </message>
    <message>
        <source>No snapshot was taken: there is no picture to take.</source>
        <translation>Снимок не сделан: нет изображения для снимка.</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2.</source>
        <translation>Не удалось сохранить снимок %1: %2.</translation>
    </message>
    <message>
        <source>No snapshot was taken: no camera is connected.</source>
        <translation>Снимок не сделан: камера не подключена.</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2. The continuous snapshots have stopped; the earlier ones are kept.</source>
        <translation>Не удалось сохранить снимок %1: %2. Серия снимков остановлена; сделанные ранее снимки сохранены.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>The recording could not start: %1.</source>
        <translation>Не удалось начать запись: %1.</translation>
    </message>
    <message>
        <source>there is no room left on the disk</source>
        <translation>на диске не осталось места</translation>
    </message>
    <message>
        <source>the recording folder cannot be written to</source>
        <translation>в папку для записей нельзя записывать</translation>
    </message>
    <message>
        <source>the picture or the sound could not be recorded</source>
        <translation>не удалось записать изображение или звук</translation>
    </message>
    <message>
        <source>Nothing had been recorded yet.</source>
        <translation>Ничего ещё не было записано.</translation>
    </message>
    <message>
        <source>What was recorded until then is in %1. It will be repaired the next time the program starts.</source>
        <translation>Записанное до этого момента находится в %1. Файл будет восстановлен при следующем запуске программы.</translation>
    </message>
    <message>
        <source>The recording stopped: %1.</source>
        <translation>Запись остановлена: %1.</translation>
    </message>
    <message>
        <source>These recordings were cut off last time and have been repaired:
%1</source>
        <translation>Эти записи были прерваны в прошлый раз и восстановлены:
%1</translation>
    </message>
</context>
<context>
    <name>ColorToolWindow</name>
    <message>
        <source>%1 px</source>
        <translation>%1 пкс</translation>
    </message>
    <message>
        <source>No fill</source>
        <translation>Без заливки</translation>
    </message>
</context>
<context>
    <name>DrawStyle</name>
    <message>
        <source>Black</source>
        <translation>Чёрный</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Красный</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Жёлтый</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Синий</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Белый</translation>
    </message>
</context>
<context>
    <name>EffectToolWindow</name>
    <message>
        <source>Color Effect</source>
        <translation>Цветовой эффект</translation>
    </message>
</context>
<context>
    <name>FilmBar</name>
    <message>
        <source>Open film</source>
        <translation>Открыть видео</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Вперёд</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Громкость</translation>
    </message>
</context>
<context>
    <name>LessonPdfCommand</name>
    <message>
        <source>PDF of the lesson</source>
        <translation>PDF урока</translation>
    </message>
    <message>
        <source>A PDF is being made. You will be told when it is ready.</source>
        <translation>PDF создаётся. Вы получите сообщение, когда он будет готов.</translation>
    </message>
    <message>
        <source>There are no pictures for a PDF: open a folder of pictures first.</source>
        <translation>Нет изображений для PDF: сначала откройте папку с изображениями.</translation>
    </message>
    <message>
        <source>There are no snapshots of today for a PDF.</source>
        <translation>Нет сегодняшних снимков для PDF.</translation>
    </message>
    <message>
        <source>Please choose a folder for snapshots in the settings first.</source>
        <translation>Сначала выберите папку для снимков в настройках.</translation>
    </message>
    <message>
        <source>The PDF %1 could not be saved: %2.</source>
        <translation>Не удалось сохранить PDF %1: %2.</translation>
    </message>
    <message>
        <source>The PDF is saved as
%1
Pictures in it: %2</source>
        <translation>PDF сохранён как
%1
Изображений: %2</translation>
    </message>
    <message>
        <source>Pictures that could not be read and were left out: %1</source>
        <translation>Нечитаемые и пропущенные изображения: %1</translation>
    </message>
</context>
<context>
    <name>LessonPdfWriter</name>
    <message>
        <source>none of the pictures could be read</source>
        <translation>ни одно изображение не удалось прочитать</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Live</source>
        <translation>Камера</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>Photograph</source>
        <translation>Фото</translation>
    </message>
    <message>
        <source>Whiteboard</source>
        <translation>Доска</translation>
    </message>
    <message>
        <source>Show the camera</source>
        <translation>Показать камеру</translation>
    </message>
    <message>
        <source>Play films</source>
        <translation>Воспроизвести видео</translation>
    </message>
    <message>
        <source>Show photographs</source>
        <translation>Показать фото</translation>
    </message>
    <message>
        <source>Draw on a whiteboard</source>
        <translation>Рисовать на доске</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>Записать видео</translation>
    </message>
    <message>
        <source>Hide the tools</source>
        <translation>Скрыть инструменты</translation>
    </message>
    <message>
        <source>Show the tools</source>
        <translation>Показать инструменты</translation>
    </message>
    <message>
        <source>Connect a document camera</source>
        <translation>Подключите документ-камеру</translation>
    </message>
    <message>
        <source>Open a film</source>
        <translation>Открыть видео</translation>
    </message>
    <message>
        <source>Open a folder of pictures</source>
        <translation>Открыть папку с изображениями</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>Документ-камера</translation>
    </message>
</context>
<context>
    <name>MaskToolWindow</name>
    <message>
        <source>Effect</source>
        <translation>Эффект</translation>
    </message>
    <message>
        <source>Circle spotlight</source>
        <translation>Круглый прожектор</translation>
    </message>
    <message>
        <source>Rectangle spotlight</source>
        <translation>Прямоугольный прожектор</translation>
    </message>
    <message>
        <source>Cover the left half</source>
        <translation>Закрыть левую половину</translation>
    </message>
    <message>
        <source>Cover the top half</source>
        <translation>Закрыть верхнюю половину</translation>
    </message>
</context>
<context>
    <name>NoticeWindow</name>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>OSDProcessor</name>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
    <message>
        <source>B &amp; W</source>
        <translation>Ч/Б</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Негатив</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>Мозаика</translation>
    </message>
    <message>
        <source>Best fit</source>
        <translation>Весь</translation>
    </message>
    <message>
        <source>Frames: %1</source>
        <translation>Кадров: %1</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>%1: fold or open</source>
        <translation>%1: свернуть или развернуть</translation>
    </message>
</context>
<context>
    <name>PanelActions</name>
    <message>
        <source>Width</source>
        <translation>Толщина</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>Толщина линии</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Цвет линии</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>Заливка</translation>
    </message>
    <message>
        <source>Annotate</source>
        <translation>Рисование</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>Freehand</source>
        <translation>Карандаш</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Круг</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Стрелка</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Треугольник</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Ластик</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Erase all</source>
        <translation>Стереть всё</translation>
    </message>
    <message>
        <source>Clip image</source>
        <translation>Копировать область</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>Перемещение</translation>
    </message>
    <message>
        <source>Fill background</source>
        <translation>Заливка фона</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Маска</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Эффект</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Коррекция</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>Сбросить масштаб</translation>
    </message>
    <message>
        <source>Auto focus</source>
        <translation>Автофокус</translation>
    </message>
    <message>
        <source>Brightness down</source>
        <translation>Темнее</translation>
    </message>
    <message>
        <source>Brightness up</source>
        <translation>Светлее</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Повернуть</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Стоп-кадр</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>Записать видео</translation>
    </message>
    <message>
        <source>Take snapshot</source>
        <translation>Сделать снимок</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Цвет фона</translation>
    </message>
</context>
<context>
    <name>PhotographBar</name>
    <message>
        <source>Open folder</source>
        <translation>Открыть папку</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>Предыдущее фото</translation>
    </message>
    <message>
        <source>Slide show</source>
        <translation>Слайд-шоу</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>Следующее фото</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Миниатюры</translation>
    </message>
    <message>
        <source>Slide show interval</source>
        <translation>Интервал слайд-шоу</translation>
    </message>
    <message>
        <source>Seconds between pictures</source>
        <translation>Секунд между фото</translation>
    </message>
</context>
<context>
    <name>PrintToolWindow</name>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Print the picture shown</source>
        <translation>Напечатать показанное изображение</translation>
    </message>
    <message>
        <source>Make a PDF of the lesson: today&apos;s snapshots, or in Photograph mode the pictures of the open folder</source>
        <translation>Создать PDF урока: сегодняшние снимки или, в режиме фотографий, изображения открытой папки</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Freehand</source>
        <translation>Карандаш</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Линия</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Стрелка</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Прямоугольник</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Круг</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Треугольник</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Ластик</translation>
    </message>
</context>
<context>
    <name>SettingsToolWindow</name>
    <message>
        <source>Setting</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>Частота сети</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Разрешение</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Съёмка</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Папка фото</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Видео</translation>
    </message>
    <message>
        <source>RecordingSave</source>
        <translation>Папка видео</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Обзор</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Один снимок</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Серия</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>сек</translation>
    </message>
    <message>
        <source>min</source>
        <translation>мин</translation>
    </message>
    <message>
        <source>hr</source>
        <translation>ч</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Вопрос</translation>
    </message>
    <message>
        <source>Using a recording resolution of %1x%2 may cause low framerate when the PC isn&apos;t powerful. Continue?</source>
        <translation>Запись в разрешении %1x%2 на недостаточно мощном компьютере может привести к низкой частоте кадров. Продолжить?</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Отключено</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Авто</translation>
    </message>
    <message>
        <source>Document camera</source>
        <translation>Документ-камера</translation>
    </message>
    <message>
        <source>Any camera</source>
        <translation>Любая камера</translation>
    </message>
    <message>
        <source>Chosen camera</source>
        <translation>Ваша камера</translation>
    </message>
    <message>
        <source>The camera chosen before; it is not plugged in now.</source>
        <translation>Ранее выбранная камера; сейчас она не подключена.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Камера</translation>
    </message>
</context>
<context>
    <name>SideBySideCommand</name>
    <message>
        <source>Photograph beside the camera&apos;s picture</source>
        <translation>Фотография рядом с изображением камеры</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Рядом</translation>
    </message>
    <message>
        <source>The picture %1 could not be read.</source>
        <translation>Не удалось прочитать изображение %1.</translation>
    </message>
</context>
<context>
    <name>SideBySideToolWindow</name>
    <message>
        <source>Side by side</source>
        <translation>Рядом</translation>
    </message>
    <message>
        <source>Frozen copy</source>
        <translation>Копия стоп-кадра</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a frozen copy of itself</source>
        <translation>Изображение камеры рядом с его стоп-кадром</translation>
    </message>
    <message>
        <source>Photograph…</source>
        <translation>Фото…</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a photograph</source>
        <translation>Изображение камеры рядом с фотографией</translation>
    </message>
    <message>
        <source>Single view</source>
        <translation>Только камера</translation>
    </message>
    <message>
        <source>The camera&apos;s picture alone</source>
        <translation>Только изображение камеры</translation>
    </message>
</context>
<context>
    <name>StyleWindow</name>
    <message>
        <source>Minimize</source>
        <translation>Свернуть</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Развернуть</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>TextToolWindow</name>
    <message>
        <source>Text</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Цвет</translation>
    </message>
</context>
<context>
    <name>TimeLapseToolWindow</name>
    <message>
        <source>Time-lapse</source>
        <translation>Таймлапс</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Выкл.</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
