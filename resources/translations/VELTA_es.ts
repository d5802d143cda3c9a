<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>AboutToolWindow</name>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Welcome to the Lumivo software</source>
        <translation>Bienvenido al software Lumivo</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>Website : </source>
        <translation>Web: </translation>
    </message>
    <message>
        <source>Email : </source>
        <translation>Correo: </translation>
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
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Copyright (C) Corvane. All rights reserved.</source>
        <translation>© Corvane. Todos los derechos reservados.</translation>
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
        <translation>Tel.: +1 555 0100</translation>
    </message>
</context>
<context>
    <name>CameraNotices</name>
    <message>
        <source>The camera is in use by another program. Close that program; the camera is shown as soon as it is free.</source>
        <translation>Otro programa está usando la cámara. Cierre ese programa; la imagen de la cámara aparecerá en cuanto quede libre.</translation>
    </message>
    <message>
        <source>You have no access to the camera. Add your user to the &quot;video&quot; group (for example: sudo usermod -aG video $USER), then log out and in again.</source>
        <translation>No tiene acceso a la cámara. Añada su usuario al grupo &quot;video&quot; (por ejemplo: sudo usermod -aG video $USER) y luego cierre la sesión y vuelva a iniciarla.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>A camera other than a document camera is connected. To use it, open Settings in the side panel and choose it under &quot;Camera&quot;.</source>
        <translation>Hay conectada una cámara que no es una cámara de documentos. Para usarla, abra Configuración en el panel lateral y elíjala en &quot;Cámara&quot;.</translation>
    </message>
</context>
<context>
    <name>CaptureCommands</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Please select a folder first.</source>
        <translation>Seleccione primero una carpeta.</translation>
    </message>
    <message>
        <source>No printers found on this system.</source>
        <translation>No se ha encontrado ninguna impresora en este sistema.</translation>
    </message>
    <message>
        <source>Snapshot</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>No snapshot was taken: there is no picture to take.</source>
        <translation>No se ha tomado ninguna foto: no hay ninguna imagen que capturar.</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2.</source>
        <translation>No se ha podido guardar la foto %1: %2.</translation>
    </message>
    <message>
        <source>No snapshot was taken: no camera is connected.</source>
        <translation>No se ha tomado ninguna foto: no hay ninguna cámara conectada.</translation>
    </message>
    <message>
        <source>The snapshot %1 could not be saved: %2. The continuous snapshots have stopped; the earlier ones are kept.</source>
        <translation>No se ha podido guardar la foto %1: %2. Las fotos continuas se han detenido; las anteriores se conservan.</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Grabación</translation>
    </message>
    <message>
        <source>The recording could not start: %1.</source>
        <translation>No se pudo iniciar la grabación: %1.</translation>
    </message>
    <message>
        <source>there is no room left on the disk</source>
        <translation>no queda espacio en el disco</translation>
    </message>
    <message>
        <source>the recording folder cannot be written to</source>
        <translation>no se puede escribir en la carpeta de grabaciones</translation>
    </message>
    <message>
        <source>the picture or the sound could not be recorded</source>
        <translation>no se pudo grabar la imagen o el sonido</translation>
    </message>
    <message>
        <source>Nothing had been recorded yet.</source>
        <translation>Todavía no se había grabado nada.</translation>
    </message>
    <message>
        <source>What was recorded until then is in %1. It will be repaired the next time the program starts.</source>
        <translation>Lo grabado hasta entonces está en %1. Se reparará la próxima vez que se inicie el programa.</translation>
    </message>
    <message>
        <source>The recording stopped: %1.</source>
        <translation>La grabación se detuvo: %1.</translation>
    </message>
    <message>
        <source>These recordings were cut off last time and have been repaired:
%1</source>
        <translation>Estas grabaciones se interrumpieron la última vez y se han reparado:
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
        <translation>Sin relleno</translation>
    </message>
</context>
<context>
    <name>DrawStyle</name>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
</context>
<context>
    <name>EffectToolWindow</name>
    <message>
        <source>Color Effect</source>
        <translation>Efecto de color</translation>
    </message>
</context>
<context>
    <name>FilmBar</name>
    <message>
        <source>Open film</source>
        <translation>Abrir vídeo</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Backward</source>
        <translation>Retroceder</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Avanzar</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
</context>
<context>
    <name>LessonPdfCommand</name>
    <message>
        <source>PDF of the lesson</source>
        <translation>PDF de la clase</translation>
    </message>
    <message>
        <source>A PDF is being made. You will be told when it is ready.</source>
        <translation>Se está creando un PDF. Se le avisará cuando esté listo.</translation>
    </message>
    <message>
        <source>There are no pictures for a PDF: open a folder of pictures first.</source>
        <translation>No hay imágenes para un PDF: abra primero una carpeta de imágenes.</translation>
    </message>
    <message>
        <source>There are no snapshots of today for a PDF.</source>
        <translation>No hay fotos de hoy para un PDF.</translation>
    </message>
    <message>
        <source>Please choose a folder for snapshots in the settings first.</source>
        <translation>Elija primero una carpeta para las fotos en la configuración.</translation>
    </message>
    <message>
        <source>The PDF %1 could not be saved: %2.</source>
        <translation>No se ha podido guardar el PDF %1: %2.</translation>
    </message>
    <message>
        <source>The PDF is saved as
%1
Pictures in it: %2</source>
        <translation>El PDF se ha guardado como
%1
Imágenes: %2</translation>
    </message>
    <message>
        <source>Pictures that could not be read and were left out: %1</source>
        <translation>Imágenes que no se han podido leer y se han omitido: %1</translation>
    </message>
</context>
<context>
    <name>LessonPdfWriter</name>
    <message>
        <source>none of the pictures could be read</source>
        <translation>no se ha podido leer ninguna de las imágenes</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Live</source>
        <translation>En directo</translation>
    </message>
    <message>
        <source>Film</source>
        <translation>Vídeo</translation>
    </message>
    <message>
        <source>Photograph</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Whiteboard</source>
        <translation>Pizarra</translation>
    </message>
    <message>
        <source>Show the camera</source>
        <translation>Mostrar la cámara</translation>
    </message>
    <message>
        <source>Play films</source>
        <translation>Reproducir vídeos</translation>
    </message>
    <message>
        <source>Show photographs</source>
        <translation>Mostrar fotos</translation>
    </message>
    <message>
        <source>Draw on a whiteboard</source>
        <translation>Dibujar en una pizarra</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>Grabar vídeo</translation>
    </message>
    <message>
        <source>Hide the tools</source>
        <translation>Ocultar las herramientas</translation>
    </message>
    <message>
        <source>Show the tools</source>
        <translation>Mostrar las herramientas</translation>
    </message>
    <message>
        <source>Connect a document camera</source>
        <translation>Conecte una cámara de documentos</translation>
    </message>
    <message>
        <source>Open a film</source>
        <translation>Abrir un vídeo</translation>
    </message>
    <message>
        <source>Open a folder of pictures</source>
        <translation>Abrir una carpeta de imágenes</translation>
    </message>
    <message>
        <source>Document Camera</source>
        <translation>Cámara de documentos</translation>
    </message>
</context>
<context>
    <name>MaskToolWindow</name>
    <message>
        <source>Effect</source>
        <translation>Efecto</translation>
    </message>
    <message>
        <source>Circle spotlight</source>
        <translation>Foco circular</translation>
    </message>
    <message>
        <source>Rectangle spotlight</source>
        <translation>Foco rectangular</translation>
    </message>
    <message>
        <source>Cover the left half</source>
        <translation>Cubrir la mitad izquierda</translation>
    </message>
    <message>
        <source>Cover the top half</source>
        <translation>Cubrir la mitad superior</translation>
    </message>
</context>
<context>
    <name>NoticeWindow</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>OSDProcessor</name>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>B &amp; W</source>
        <translation>B/N</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>Negativo</translation>
    </message>
    <message>
        <source>Mosaic</source>
        <translation>Mosaico</translation>
    </message>
    <message>
        <source>Best fit</source>
        <translation>Ajuste</translation>
    </message>
    <message>
        <source>Frames: %1</source>
        <translation>Fotogramas: %1</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>%1: fold or open</source>
        <translation>%1: plegar o desplegar</translation>
    </message>
</context>
<context>
    <name>PanelActions</name>
    <message>
        <source>Width</source>
        <translation>Grosor</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>Grosor de línea</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>Color de línea</translation>
    </message>
    <message>
        <source>Fill Color</source>
        <translation>Relleno</translation>
    </message>
    <message>
        <source>Annotate</source>
        <translation>Dibujar</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>Freehand</source>
        <translation>Mano alzada</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flecha</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triángulo</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Erase all</source>
        <translation>Borrar todo</translation>
    </message>
    <message>
        <source>Clip image</source>
        <translation>Copiar zona</translation>
    </message>
    <message>
        <source>Hand</source>
        <translation>Desplazar</translation>
    </message>
    <message>
        <source>Fill background</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Mask</source>
        <translation>Máscara</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Efecto</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Reset zoom</source>
        <translation>Restablecer zoom</translation>
    </message>
    <message>
        <source>Auto focus</source>
        <translation>Enfoque automático</translation>
    </message>
    <message>
        <source>Brightness down</source>
        <translation>Menos brillo</translation>
    </message>
    <message>
        <source>Brightness up</source>
        <translation>Más brillo</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Girar</translation>
    </message>
    <message>
        <source>Freeze</source>
        <translation>Congelar imagen</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Record video</source>
        <translation>Grabar vídeo</translation>
    </message>
    <message>
        <source>Take snapshot</source>
        <translation>Capturar foto</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Background Color</source>
        <translation>Color de fondo</translation>
    </message>
</context>
<context>
    <name>PhotographBar</name>
    <message>
        <source>Open folder</source>
        <translation>Abrir carpeta</translation>
    </message>
    <message>
        <source>Previous picture</source>
        <translation>Imagen anterior</translation>
    </message>
    <message>
        <source>Slide show</source>
        <translation>Presentación</translation>
    </message>
    <message>
        <source>Next picture</source>
        <translation>Imagen siguiente</translation>
    </message>
    <message>
        <source>Thumbnails</source>
        <translation>Miniaturas</translation>
    </message>
    <message>
        <source>Slide show interval</source>
        <translation>Intervalo de la presentación</translation>
    </message>
    <message>
        <source>Seconds between pictures</source>
        <translation>Segundos entre imágenes</translation>
    </message>
</context>
<context>
    <name>PrintToolWindow</name>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Print the picture shown</source>
        <translation>Imprimir la imagen mostrada</translation>
    </message>
    <message>
        <source>Make a PDF of the lesson: today&apos;s snapshots, or in Photograph mode the pictures of the open folder</source>
        <translation>Crear un PDF de la clase: las fotos de hoy o, en el modo Fotografía, las imágenes de la carpeta abierta</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Freehand</source>
        <translation>Mano alzada</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Línea</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flecha</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>Rectángulo</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>Círculo</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>Triángulo</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borrador</translation>
    </message>
</context>
<context>
    <name>SettingsToolWindow</name>
    <message>
        <source>Setting</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Flicker</source>
        <translation>Antiparpadeo</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Captura</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Fotos en</translation>
    </message>
    <message>
        <source>Recording</source>
        <translation>Vídeos en</translation>
    </message>
    <message>
        <source>RecordingSave</source>
        <translation>Vídeos en</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>Una foto</translation>
    </message>
    <message>
        <source>Continuous</source>
        <translation>Continua</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>hr</source>
        <translation>h</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Pregunta</translation>
    </message>
    <message>
        <source>Using a recording resolution of %1x%2 may cause low framerate when the PC isn&apos;t powerful. Continue?</source>
        <translation>Grabar con una resolución de %1x%2 puede reducir la velocidad de fotogramas si el ordenador no es lo bastante potente. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Document camera</source>
        <translation>Visualizador</translation>
    </message>
    <message>
        <source>Any camera</source>
        <translation>Cualquier cámara</translation>
    </message>
    <message>
        <source>Chosen camera</source>
        <translation>Cámara elegida</translation>
    </message>
    <message>
        <source>The camera chosen before; it is not plugged in now.</source>
        <translation>La cámara elegida antes; ahora no está conectada.</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Cámara</translation>
    </message>
</context>
<context>
    <name>SideBySideCommand</name>
    <message>
        <source>Photograph beside the camera&apos;s picture</source>
        <translation>Foto junto a la imagen de la cámara</translation>
    </message>
    <message>
        <source>Side by side</source>
        <translation>Lado a lado</translation>
    </message>
    <message>
        <source>The picture %1 could not be read.</source>
        <translation>No se pudo leer la imagen %1.</translation>
    </message>
</context>
<context>
    <name>SideBySideToolWindow</name>
    <message>
        <source>Side by side</source>
        <translation>Lado a lado</translation>
    </message>
    <message>
        <source>Frozen copy</source>
        <translation>Copia congelada</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a frozen copy of itself</source>
        <translation>La imagen de la cámara junto a una copia congelada de sí misma</translation>
    </message>
    <message>
        <source>Photograph…</source>
        <translation>Foto…</translation>
    </message>
    <message>
        <source>The camera&apos;s picture beside a photograph</source>
        <translation>La imagen de la cámara junto a una foto</translation>
    </message>
    <message>
        <source>Single view</source>
        <translation>Vista única</translation>
    </message>
    <message>
        <source>The camera&apos;s picture alone</source>
        <translation>Solo la imagen de la cámara</translation>
    </message>
</context>
<context>
    <name>StyleWindow</name>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TextToolWindow</name>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
</context>
<context>
    <name>TimeLapseToolWindow</name>
    <message>
        <source>Time-lapse</source>
        <translation>Timelapse</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
</TS>
