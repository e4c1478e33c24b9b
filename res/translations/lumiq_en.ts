<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AboutDialog</name>
    <message>
        <source>关于 Lumiq</source>
        <translation>About Lumiq</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ConversionCommands</name>
    <message>
        <source>转换选项…</source>
        <translation>Conversion options…</translation>
    </message>
    <message>
        <source>抖动、透明背景色和字节顺序</source>
        <translation>Dithering, background colour for transparency and byte order</translation>
    </message>
    <message>
        <source>按模块效果显示</source>
        <translation>Show module view</translation>
    </message>
    <message>
        <source>缩略图按模块显示的颜色绘制</source>
        <translation>Thumbnails drawn in the colours the module shows</translation>
    </message>
    <message>
        <source>模块效果预览</source>
        <translation>Module preview</translation>
    </message>
    <message>
        <source>原图与模块效果并排对比</source>
        <translation>The original and the module view side by side</translation>
    </message>
    <message>
        <source>无法读取图片：%1</source>
        <translation>Cannot read the picture: %1</translation>
    </message>
</context>
<context>
    <name>ConversionDialog</name>
    <message>
        <source>转换选项</source>
        <translation>Conversion options</translation>
    </message>
    <message>
        <source>透明部分填充背景色</source>
        <translation>Fill transparent parts</translation>
    </message>
    <message>
        <source>RRGGBB，十六进制</source>
        <translation>RRGGBB, hexadecimal</translation>
    </message>
    <message>
        <source>选择颜色…</source>
        <translation>Choose colour…</translation>
    </message>
    <message>
        <source>字节顺序只用于导出；下载到模块总是低字节在前。</source>
        <translation>The byte order applies to exports only; a download to the module is always low byte first.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>与颜色深度相同</source>
        <translation>Same as the colour depth</translation>
    </message>
    <message>
        <source>导出二进制、C头文件、索引和导出全部所用的像素格式；下载到模块总是用颜色深度</source>
        <translation>The pixel format of the binary, C header, index and export-all files; downloads to the module always use the colour depth</translation>
    </message>
    <message>
        <source>导出格式:</source>
        <translation>Export format:</translation>
    </message>
</context>
<context>
    <name>ConversionTexts</name>
    <message>
        <source>，%1</source>
        <translation>, %1</translation>
    </message>
</context>
<context>
    <name>DisplayCommands</name>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DisplayControl</name>
    <message>
        <source>无法打开串口：%1</source>
        <translation>Cannot open the serial port: %1</translation>
    </message>
    <message>
        <source>无法打开串口 %1：%2</source>
        <translation>Cannot open the serial port %1: %2</translation>
    </message>
    <message>
        <source>向串口 %1 发送图片显示命令失败：%2</source>
        <translation>Sending the display command to the serial port %1 failed: %2</translation>
    </message>
</context>
<context>
    <name>DownloadCommands</name>
    <message>
        <source>下载图片(&amp;I)</source>
        <translation>Download &amp;pictures</translation>
    </message>
    <message>
        <source>下载字库...(&amp;F)</source>
        <translation>Download &amp;fonts…</translation>
    </message>
    <message>
        <source>下载声音...(&amp;W)</source>
        <translation>Download &amp;sounds…</translation>
    </message>
</context>
<context>
    <name>DownloadPanel</name>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>正在取消…</source>
        <translation>Cancelling…</translation>
    </message>
</context>
<context>
    <name>ExportCommands</name>
    <message>
        <source>导出索引(&amp;E)</source>
        <translation>&amp;Export index…</translation>
    </message>
    <message>
        <source>导出二进制(&amp;B)</source>
        <translation>Export &amp;binary…</translation>
    </message>
    <message>
        <source>导出C头文件(&amp;H)</source>
        <translation>Export C &amp;header…</translation>
    </message>
    <message>
        <source>二进制文件(*.bin)|*.bin;)||</source>
        <translation>Binary files (*.bin)|*.bin;)||</translation>
    </message>
    <message>
        <source>C头文件(*.h)|*.h;)||</source>
        <translation>C header files (*.h)|*.h;)||</translation>
    </message>
    <message>
        <source>导出全部…</source>
        <translation>Export All…</translation>
    </message>
    <message>
        <source>以同一个文件名导出二进制、C头文件和索引（.bin、.h、.xml）</source>
        <translation>Export the binary, the C header and the index under one file name (.bin, .h, .xml)</translation>
    </message>
    <message>
        <source>导出全部：文件名（写入同名的 .bin、.h 和 .xml）</source>
        <translation>Export All: file name (writes .bin, .h and .xml of that name)</translation>
    </message>
    <message>
        <source>二进制文件、C头文件和索引</source>
        <translation>Binary, C header and index</translation>
    </message>
    <message numerus="yes">
        <source>已有 %n 个同名文件，是否替换？
%1</source>
        <translation>
            <numerusform>A file of that name already exists. Replace it?
%1</numerusform>
            <numerusform>%n files of that name already exist. Replace them?
%1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ImageGallery</name>
    <message>
        <source>拖出图片</source>
        <translation>dragging pictures out</translation>
    </message>
    <message>
        <source>移动图片</source>
        <translation>moving pictures</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>importing pictures</translation>
    </message>
    <message>
        <source>没有图片。
用“导入图片”加入图片，
或把图片文件拖到这里，
或打开一个图片列表。</source>
        <translation>No pictures.
Add pictures with “Import pictures”,
drag picture files here,
or open a picture list.</translation>
    </message>
    <message>
        <source>
编号 %1，%2位模块地址 0x%3</source>
        <translation>
Number %1, module address 0x%3 at %2 bits</translation>
    </message>
    <message>
        <source>%1
无法读取图片%2</source>
        <translation>%1
Cannot read the picture%2</translation>
    </message>
    <message>
        <source>%1
%2 × %3 像素
%4位转换后 %5 字节</source>
        <translation>%1
%2 × %3 pixels
%5 bytes converted at %4 bits</translation>
    </message>
</context>
<context>
    <name>ListFileCommands</name>
    <message>
        <source>图片列表(*.txt)|*.txt|所有文件(*.*)|*.*||</source>
        <translation>Picture lists (*.txt)|*.txt|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>打开图片列表…</source>
        <translation>Open picture list…</translation>
    </message>
    <message>
        <source>保存图片列表…</source>
        <translation>Save picture list…</translation>
    </message>
    <message>
        <source>打开图片列表</source>
        <translation>Open picture list</translation>
    </message>
    <message>
        <source>保存图片列表</source>
        <translation>Save picture list</translation>
    </message>
    <message>
        <source>
……另有 %1 个</source>
        <translation>
… and %1 more</translation>
    </message>
    <message>
        <source>无法读取图片列表 %1：%2</source>
        <translation>Cannot read the picture list %1: %2</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>第 %1 张图片的路径含有换行符，无法写入图片列表：
%2</source>
        <translation>The path of picture %1 holds a line break and cannot be written into the picture list:
%2</translation>
    </message>
    <message>
        <source>是否保存图片列表的更改？</source>
        <translation>Save the changes to the picture list?</translation>
    </message>
    <message numerus="yes">
        <source>图片列表中有 %n 个文件不存在或不是可读的图片，它们留在列表中。</source>
        <translation>
            <numerusform>%n file of the picture list does not exist or is not a readable picture; it stays in the list.</numerusform>
            <numerusform>%n files of the picture list do not exist or are not readable pictures; they stay in the list.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>有 %n 行不是图片文件（扩展名不是 %1），没有加入列表。</source>
        <translation>
            <numerusform>%n line is not a picture file (the extension is not %1); it was not added to the list.</numerusform>
            <numerusform>%n lines are not picture files (the extension is not %1); they were not added to the list.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ListHistory</name>
    <message>
        <source>打开图片列表</source>
        <translation>opening a picture list</translation>
    </message>
</context>
<context>
    <name>ListSummary</name>
    <message>
        <source>（%1 张无法读取）</source>
        <translation> (%1 unreadable)</translation>
    </message>
    <message numerus="yes">
        <source>共 %n 张图片，正在计算转换后的大小…</source>
        <translation>
            <numerusform>%n picture, working out the converted size…</numerusform>
            <numerusform>%n pictures, working out the converted size…</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>共 %n 张图片，%1位转换后 %2 字节</source>
        <translation>
            <numerusform>%n picture, %2 bytes converted at %1 bits</numerusform>
            <numerusform>%n pictures, %2 bytes converted at %1 bits</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>按模块效果显示</source>
        <translation>Module view</translation>
    </message>
    <message>
        <source>缩略图按模块显示的颜色绘制</source>
        <translation>Thumbnails drawn in the colours the module shows</translation>
    </message>
    <message>
        <source>导入图片(&amp;I)</source>
        <translation>&amp;Import pictures…</translation>
    </message>
    <message>
        <source>把图片文件加入列表末尾（也可以把文件拖到右边）</source>
        <translation>Adds picture files to the end of the list (you can also drag files to the right)</translation>
    </message>
    <message>
        <source>转换和下载的色彩深度：16位 RGB565 或 24位 RGB888</source>
        <translation>The colour depth of conversion and download: 16-bit RGB565 or 24-bit RGB888</translation>
    </message>
    <message>
        <source>色彩深度:</source>
        <translation>Colour depth:</translation>
    </message>
    <message>
        <source>下载图片(&amp;D)</source>
        <translation>&amp;Download pictures</translation>
    </message>
    <message>
        <source>把列表中的图片按顺序下载到模块</source>
        <translation>Downloads the pictures of the list to the module, in order</translation>
    </message>
    <message>
        <source>下载字库(&amp;F)</source>
        <translation>Download &amp;fonts…</translation>
    </message>
    <message>
        <source>选择字库配置文件，把其中的字库下载到模块</source>
        <translation>Choose a font configuration file and download its fonts to the module</translation>
    </message>
    <message>
        <source>下载声音(&amp;W)</source>
        <translation>Download &amp;sounds…</translation>
    </message>
    <message>
        <source>选择 WAV 声音文件，下载到模块</source>
        <translation>Choose WAV sound files and download them to the module</translation>
    </message>
    <message>
        <source>图片显示控制</source>
        <translation>Picture display</translation>
    </message>
    <message>
        <source>串    口:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>串口的波特率，与模块的设定相同</source>
        <translation>The serial port’s baud rate, the same as the module’s setting</translation>
    </message>
    <message>
        <source>波 特 率:</source>
        <translation>Baud rate:</translation>
    </message>
    <message>
        <source>顺序循环</source>
        <translation>In turn</translation>
    </message>
    <message>
        <source>随机播放</source>
        <translation>At random</translation>
    </message>
    <message>
        <source>点击图片时</source>
        <translation>On click</translation>
    </message>
    <message>
        <source>串口打开后模块显示哪张图片：每 3 秒下一张、随机一张，或点击的那张</source>
        <translation>Which picture the module shows while the port is open: the next one every 3 seconds, a random one, or the one clicked</translation>
    </message>
    <message>
        <source>显示方式:</source>
        <translation>Display:</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>打开或关闭串口，控制模块显示列表中的图片</source>
        <translation>Opens or closes the serial port that has the module show the pictures of the list</translation>
    </message>
    <message>
        <source>退出(&amp;Q)</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>关于 Lumiq(&amp;A)</source>
        <translation>&amp;About Lumiq</translation>
    </message>
    <message>
        <source>快捷键(&amp;K)</source>
        <translation>&amp;Keyboard shortcuts</translation>
    </message>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>下载(&amp;D)</source>
        <translation>&amp;Download</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>快捷键：</source>
        <translation>Keyboard shortcuts:</translation>
    </message>
    <message>
        <source>%1	全选图片</source>
        <translation>%1	Select all pictures</translation>
    </message>
    <message>
        <source>图片区：</source>
        <translation>Picture area:</translation>
    </message>
    <message>
        <source>方向键、Page Up/Down、Home/End	选择图片</source>
        <translation>Arrow keys, Page Up/Down, Home/End	Select a picture</translation>
    </message>
    <message>
        <source>Ctrl+单击、Shift+单击	多选图片</source>
        <translation>Ctrl+click, Shift+click	Select several pictures</translation>
    </message>
    <message>
        <source>双击	模块效果预览</source>
        <translation>Double-click	Module preview</translation>
    </message>
    <message>
        <source>Ctrl+滚轮、Ctrl++/Ctrl+-	缩略图放大/缩小</source>
        <translation>Ctrl+wheel, Ctrl++/Ctrl+-	Larger/smaller thumbnails</translation>
    </message>
    <message>
        <source>拖动	移动图片；拖出窗口删除</source>
        <translation>Drag	Move pictures; drag out of the window to delete</translation>
    </message>
    <message>
        <source>撤销%1</source>
        <translation>Undo %1</translation>
    </message>
    <message>
        <source>重做%1</source>
        <translation>Redo %1</translation>
    </message>
    <message>
        <source>正在下载，是否取消下载并退出？</source>
        <translation>A download is running. Cancel it and quit?</translation>
    </message>
    <message>
        <source>设置无法保存到 %1，本次运行中的更改不会保留到下次启动。</source>
        <translation>The settings cannot be saved to %1; the changes of this run will not be kept for the next start.</translation>
    </message>
    <message>
        <source>语言(&amp;L)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>As the desktop</translation>
    </message>
    <message>
        <source>新的语言在下次启动 Lumiq 时生效。</source>
        <translation>The new language takes effect the next time Lumiq starts.</translation>
    </message>
    <message>
        <source>宋体</source>
        <comment>the window&apos;s font family</comment>
        <translation>DejaVu Sans</translation>
    </message>
    <message>
        <source>导出二进制、C头文件、索引和导出全部所用的像素格式；下载到模块总是用颜色深度</source>
        <translation>The pixel format of the binary, C header, index and export-all files; downloads to the module always use the colour depth</translation>
    </message>
    <message>
        <source>导出 %1</source>
        <translation>Export: %1</translation>
    </message>
</context>
<context>
    <name>PictureCommands</name>
    <message>
        <source>导入图片(&amp;I)</source>
        <translation>&amp;Import pictures…</translation>
    </message>
    <message>
        <source>删除选中图片(&amp;D)</source>
        <translation>&amp;Delete selected pictures</translation>
    </message>
    <message>
        <source>删除所有图片(&amp;A)</source>
        <translation>Delete &amp;all pictures</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>编辑图片(&amp;E)</source>
        <translation>&amp;Edit picture</translation>
    </message>
    <message>
        <source>预览图片(&amp;P)</source>
        <translation>&amp;Preview picture</translation>
    </message>
    <message>
        <source>图像文件(%1)|%1||</source>
        <translation>Pictures (%1)|%1||</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>importing pictures</translation>
    </message>
    <message>
        <source>删除选中图片</source>
        <translation>deleting the selected pictures</translation>
    </message>
    <message>
        <source>删除所有图片</source>
        <translation>deleting all pictures</translation>
    </message>
    <message>
        <source>没有可以打开图片 %1 的程序。
请用环境变量 LUMIQ_PAINT 指定画图程序（路径或 PATH 中的程序名），或安装 %2 之一，或为这种文件设定桌面的默认程序。</source>
        <translation>No program can open the picture %1.
Name a paint program in the environment variable LUMIQ_PAINT (a path or a program name in PATH), install one of %2, or set the desktop’s default program for this kind of file.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message numerus="yes">
        <source>确认删除%n张图片?</source>
        <translation>
            <numerusform>Delete %n picture?</numerusform>
            <numerusform>Delete %n pictures?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PortBox</name>
    <message>
        <source>%1（未连接）</source>
        <translation>%1 (not connected)</translation>
    </message>
    <message>
        <source>串口 %1 现在不存在</source>
        <translation>The serial port %1 does not exist now</translation>
    </message>
    <message>
        <source>没有串口</source>
        <translation>No serial port</translation>
    </message>
    <message>
        <source>串口 %1</source>
        <translation>Serial port %1</translation>
    </message>
</context>
<context>
    <name>PreviewWindow</name>
    <message>
        <source>模块效果预览</source>
        <translation>Module preview</translation>
    </message>
    <message>
        <source>适合窗口</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>缩放:</source>
        <translation>Zoom:</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>模块效果</source>
        <translation>Module view</translation>
    </message>
    <message>
        <source>模块效果预览 - %1</source>
        <translation>Module preview - %1</translation>
    </message>
    <message>
        <source>%1 × %2 像素，%3位转换后 %4 字节</source>
        <translation>%1 × %2 pixels, %4 bytes converted at %3 bits</translation>
    </message>
    <message>
        <source>(%1, %2)  原图 RGBA(%3, %4, %5, %6)  模块值 0x%7</source>
        <translation>(%1, %2)  original RGBA(%3, %4, %5, %6)  module value 0x%7</translation>
    </message>
</context>
<context>
    <name>ResizeCommands</name>
    <message>
        <source>调整图片大小</source>
        <translation>Resize pictures</translation>
    </message>
    <message>
        <source>调整大小...</source>
        <translation>Resize…</translation>
    </message>
</context>
<context>
    <name>ResizeDialog</name>
    <message>
        <source>请输入一个整数。</source>
        <translation>Enter a whole number.</translation>
    </message>
    <message>
        <source>请输入一个介于 %1 和 %2 之间的整数。</source>
        <translation>Enter a whole number between %1 and %2.</translation>
    </message>
    <message>
        <source>调整大小</source>
        <translation>Resize</translation>
    </message>
    <message>
        <source>重新调整大小</source>
        <translation>New size</translation>
    </message>
    <message>
        <source>裁剪</source>
        <translation>Crop</translation>
    </message>
    <message>
        <source>伸缩</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>方式(&amp;T):</source>
        <translation>Me&amp;thod:</translation>
    </message>
    <message>
        <source>水平(&amp;H):</source>
        <translation>&amp;Horizontal:</translation>
    </message>
    <message>
        <source>垂直(&amp;V):</source>
        <translation>&amp;Vertical:</translation>
    </message>
    <message>
        <source>保持纵横比(&amp;M)</source>
        <translation>&amp;Maintain aspect ratio</translation>
    </message>
    <message>
        <source>转换所有图片(&amp;A)</source>
        <translation>Resize &amp;all pictures</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ResizeStep</name>
    <message>
        <source>调整图片大小</source>
        <translation>resizing pictures</translation>
    </message>
</context>
<context>
    <name>ResizeTexts</name>
    <message>
        <source>
……（共 %1 张）</source>
        <translation>
… (%1 in all)</translation>
    </message>
    <message>
        <source>以下图片未能调整大小，原文件保持不变：</source>
        <translation>These pictures could not be resized; their files are unchanged:</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 的原图无法放入回收站（%2）。
仍要调整大小并替换原图吗？替换后原图无法恢复。
（本次其余无法放入回收站的图片也照此处理。）</source>
        <translation>The original of %1 cannot be moved to the trash (%2).
Resize it anyway and replace the original? The original cannot be restored afterwards.
(The other pictures of this resize that cannot be moved to the trash are treated the same way.)</translation>
    </message>
    <message>
        <source>以下图片的原图未能从回收站取回：</source>
        <translation>The originals of these pictures could not be taken back from the trash:</translation>
    </message>
</context>
<context>
    <name>convert</name>
    <message>
        <source>不抖动</source>
        <translation>No dithering</translation>
    </message>
    <message>
        <source>扩散抖动</source>
        <translation>Error diffusion</translation>
    </message>
    <message>
        <source>有序抖动</source>
        <translation>Ordered dithering</translation>
    </message>
    <message>
        <source>低字节在前</source>
        <translation>Low byte first</translation>
    </message>
    <message>
        <source>高字节在前</source>
        <translation>High byte first</translation>
    </message>
    <message>
        <source>抖动(仅16位):</source>
        <translation>Dithering (16-bit only):</translation>
    </message>
    <message>
        <source>背景色:</source>
        <translation>Background colour:</translation>
    </message>
    <message>
        <source>背景 </source>
        <translation>background </translation>
    </message>
    <message>
        <source>16位字节顺序:</source>
        <translation>16-bit byte order:</translation>
    </message>
    <message>
        <source>内存不足，无法分配转换缓冲区！</source>
        <translation>Out of memory: cannot allocate the conversion buffer!</translation>
    </message>
    <message>
        <source>导出文件 %1 就是要导出的第%2张图片 %3，不能覆盖图片！请另选一个文件。</source>
        <translation>The export file %1 is picture %2 of the export, %3; a picture cannot be overwritten! Choose another file.</translation>
    </message>
    <message>
        <source>路径 %1 中有GBK编码无法表示的字符</source>
        <translation>The path %1 holds characters the GBK encoding cannot represent</translation>
    </message>
    <message>
        <source>内存不足，无法转换图片 %1！</source>
        <translation>Out of memory: cannot convert the picture %1!</translation>
    </message>
    <message>
        <source>这些图片在此色彩深度下共 %1 字节，索引文件只能记录不到 4 GiB（4294967296 字节）的图片，未写入索引文件！</source>
        <translation>At this colour depth these pictures take %1 bytes, but an index file can record less than 4 GiB (4294967296 bytes) of pictures only; the index file was not written!</translation>
    </message>
    <message>
        <source>16位</source>
        <translation>16-bit</translation>
    </message>
    <message>
        <source>24位</source>
        <translation>24-bit</translation>
    </message>
    <message>
        <source>新的宽度和高度须在%1到%2之间</source>
        <translation>the new width and height must be between %1 and %2</translation>
    </message>
    <message>
        <source>文件已不存在</source>
        <translation>the file no longer exists</translation>
    </message>
    <message>
        <source>无法以这种文件格式保存</source>
        <translation>cannot save in this file format</translation>
    </message>
    <message>
        <source>无法读取图片</source>
        <translation>cannot read the picture</translation>
    </message>
    <message>
        <source>无法将新图片编码为%1格式</source>
        <translation>cannot encode the new picture as %1</translation>
    </message>
    <message>
        <source>文件有多个硬链接，原图无法放入回收站</source>
        <translation>the file has several hard links, so the original cannot be moved to the trash</translation>
    </message>
    <message>
        <source>无法建立回收站</source>
        <translation>cannot make the trash folder</translation>
    </message>
    <message>
        <source>无法将原图放入回收站（%1）</source>
        <translation>cannot move the original to the trash (%1)</translation>
    </message>
    <message>
        <source>无法将原图放入回收站</source>
        <translation>cannot move the original to the trash</translation>
    </message>
    <message>
        <source>原图已不在回收站中：%1</source>
        <translation>the original is no longer in the trash: %1</translation>
    </message>
    <message>
        <source>无法从回收站取回原图 %1（%2）</source>
        <translation>cannot take the original %1 back from the trash (%2)</translation>
    </message>
    <message>
        <source>不旋转</source>
        <translation>No rotation</translation>
    </message>
    <message>
        <source>顺时针90°</source>
        <translation>90° clockwise</translation>
    </message>
    <message>
        <source>旋转180°</source>
        <translation>Rotated 180°</translation>
    </message>
    <message>
        <source>顺时针270°</source>
        <translation>270° clockwise</translation>
    </message>
    <message>
        <source>不镜像</source>
        <translation>No mirror</translation>
    </message>
    <message>
        <source>左右镜像</source>
        <translation>Mirrored left to right</translation>
    </message>
    <message>
        <source>上下镜像</source>
        <translation>Mirrored top to bottom</translation>
    </message>
    <message>
        <source>不按照片方向转正</source>
        <translation>As stored</translation>
    </message>
    <message>
        <source>按照片方向转正</source>
        <translation>Upright by photo orientation</translation>
    </message>
    <message>
        <source>旋转:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>镜像:</source>
        <translation>Mirror:</translation>
    </message>
    <message>
        <source>按照片方向自动转正</source>
        <translation>Turn photos upright by their orientation</translation>
    </message>
</context>
<context>
    <name>download</name>
    <message>
        <source>索引文件(*.xml)|*.xml;)||</source>
        <extracomment>A file dialog filter: a label, &quot;|&quot;, its patterns; &quot;||&quot; ends it.</extracomment>
        <translation>Index files (*.xml)|*.xml;)||</translation>
    </message>
    <message>
        <source>字库配置文件(*.xml)|*.xml|所有文件(*.*)|*.*||</source>
        <extracomment>A file dialog filter: label &quot;|&quot; patterns, twice; &quot;||&quot; ends it.</extracomment>
        <translation>Font configuration files (*.xml)|*.xml|All files (*.*)|*.*||</translation>
    </message>
    <message>
        <source>选择字库配置文件</source>
        <translation>Choose the font configuration file</translation>
    </message>
    <message>
        <source>声音文件(*.wav)|*.wav||</source>
        <extracomment>A file dialog filter: a label, &quot;|&quot;, its patterns; &quot;||&quot; ends it.</extracomment>
        <translation>Sound files (*.wav)|*.wav||</translation>
    </message>
    <message>
        <source>选择声音文件</source>
        <translation>Choose the sound files</translation>
    </message>
    <message>
        <source>下载失败，请检查USB连接，并确认已正确安装驱动！</source>
        <translation>Download failed. Check the USB connection and that the driver is installed correctly!</translation>
    </message>
    <message>
        <source>下载成功，是否导出索引文件？</source>
        <translation>Download succeeded. Save the index?</translation>
    </message>
    <message>
        <source>下载图片失败!</source>
        <translation>Downloading the pictures failed!</translation>
    </message>
    <message>
        <source>下载字库失败!</source>
        <translation>Downloading the fonts failed!</translation>
    </message>
    <message>
        <source>下载声音失败!</source>
        <translation>Downloading the sounds failed!</translation>
    </message>
    <message>
        <source>打开字库配置文件失败！</source>
        <translation>Cannot open the font configuration file!</translation>
    </message>
    <message>
        <source>下载已取消，未向模块发送任何数据。</source>
        <translation>Download cancelled. Nothing was sent to the module.</translation>
    </message>
    <message>
        <source>下载已取消：已发送 %1 / %2 字节。模块中的%3表描述的数据多于已发送的数据，重新下载即可恢复。</source>
        <translation>Download cancelled: %1 / %2 bytes sent. The module&apos;s %3 table describes more data than was sent; download again to put it right.</translation>
    </message>
    <message>
        <source>下载成功（%1 张图片无法读取，按 0 × 0 写入）</source>
        <translation>Download succeeded (%1 pictures could not be read and were written as 0 × 0)</translation>
    </message>
    <message>
        <source>字库下载成功：%1 个字库文件，共 %2 字节。</source>
        <translation>Font download succeeded: %1 font files, %2 bytes in all.</translation>
    </message>
    <message>
        <source>声音下载成功：%1 个声音文件，共 %2 字节。</source>
        <translation>Sound download succeeded: %1 sound files, %2 bytes in all.</translation>
    </message>
    <message>
        <source>%1 不是 PCM WAV 文件，未写入。</source>
        <translation>%1 is not a PCM WAV file; not written.</translation>
    </message>
    <message>
        <source>一次最多只能下载128个声音文件！</source>
        <translation>At most 128 sound files can be downloaded at a time!</translation>
    </message>
    <message>
        <source>字库配置文件中的字库超过256个，无法下载！</source>
        <translation>The font configuration file names more than 256 fonts; cannot download!</translation>
    </message>
    <message>
        <source>%1数据共 %2 字节，模块%1区只有 %3 字节，超出 %4 字节，未下载！</source>
        <extracomment>%1 is the kind of data: picture, font or sound.</extracomment>
        <translation>Too much %1 data: %2 bytes, but the module&apos;s %1 area holds only %3 bytes (%4 bytes over). Nothing was downloaded!</translation>
    </message>
    <message>
        <source>占模块图片区 %1%（超出 %2 字节）</source>
        <translation>%1% of the module&apos;s picture area (%2 bytes over)</translation>
    </message>
    <message>
        <source>占模块图片区 %1%</source>
        <translation>%1% of the module&apos;s picture area</translation>
    </message>
    <message>
        <source>字库</source>
        <translation>font</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>picture</translation>
    </message>
    <message>
        <source>声音</source>
        <translation>sound</translation>
    </message>
    <message>
        <source>列表中有%1张图片，一次最多只能下载%2张，未下载任何内容。</source>
        <translation>The list holds %1 pictures, but at most %2 can be downloaded at a time. Nothing was downloaded.</translation>
    </message>
    <message>
        <source>图片“%1”（第%2张）为%3×%4像素，宽度和高度都不能超过%5，未下载任何内容。</source>
        <translation>Picture “%1” (number %2) is %3 × %4 pixels; neither width nor height may exceed %5. Nothing was downloaded.</translation>
    </message>
    <message>
        <source>图片“%1”（第%2张）的像素数据有%3字节，单张图片必须小于%4字节，未下载任何内容。</source>
        <translation>Picture “%1” (number %2) has %3 bytes of pixel data; a single picture must be smaller than %4 bytes. Nothing was downloaded.</translation>
    </message>
    <message>
        <source>到图片“%1”（第%2张）为止像素数据已超出模块的32位地址范围，未下载任何内容。</source>
        <translation>Up to picture “%1” (number %2) the pixel data already exceeds the module&apos;s 32-bit address range. Nothing was downloaded.</translation>
    </message>
    <message>
        <source>%1 小时 %2 分</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>%1 分 %2 秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>已发送 %1 / %2 MB，正在测量速率</source>
        <translation>Sent %1 / %2 MB, measuring the rate</translation>
    </message>
    <message>
        <source>已发送 %1 / %2 MB，%3 MB/s，剩余 %4</source>
        <extracomment>%3 is the rate, %4 the time left (&quot;4 分 10 秒&quot;).</extracomment>
        <translation>Sent %1 / %2 MB, %3 MB/s, %4 left</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>文件已不存在</source>
        <translation>The file no longer exists</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>文件不可写（%1）</source>
        <translation>the file cannot be written (%1)</translation>
    </message>
    <message>
        <source>无法在文件夹 %1 中创建临时文件（%2）</source>
        <translation>cannot create a temporary file in the folder %1 (%2)</translation>
    </message>
    <message>
        <source>无法替换原文件（%1）</source>
        <translation>cannot replace the original file (%1)</translation>
    </message>
    <message>
        <source>%1。新内容保存在 %2</source>
        <translation>%1. The new content is kept in %2</translation>
    </message>
    <message>
        <source>找不到指定的文件或设备。</source>
        <translation>The file or device does not exist.</translation>
    </message>
    <message>
        <source>拒绝访问，没有足够的权限。</source>
        <translation>Access denied: not enough permissions.</translation>
    </message>
    <message>
        <source>不允许执行该操作。</source>
        <translation>The operation is not permitted.</translation>
    </message>
    <message>
        <source>设备正被其他程序使用。</source>
        <translation>The device is in use by another program.</translation>
    </message>
    <message>
        <source>输入/输出错误，设备可能已断开。</source>
        <translation>Input/output error; the device may have been disconnected.</translation>
    </message>
    <message>
        <source>设备不存在或已断开。</source>
        <translation>The device does not exist or has been disconnected.</translation>
    </message>
    <message>
        <source>操作超时，设备在规定时间内没有接收数据。</source>
        <translation>The operation timed out: the device took no data in the time allowed.</translation>
    </message>
    <message>
        <source>参数无效，设备不接受所选的设置。</source>
        <translation>Invalid argument: the device does not accept the chosen settings.</translation>
    </message>
    <message>
        <source>该设备不是串口。</source>
        <translation>The device is not a serial port.</translation>
    </message>
    <message>
        <source>磁盘空间不足。</source>
        <translation>Not enough disk space.</translation>
    </message>
    <message>
        <source>超出磁盘配额。</source>
        <translation>Disk quota exceeded.</translation>
    </message>
    <message>
        <source>文件系统是只读的。</source>
        <translation>The file system is read-only.</translation>
    </message>
    <message>
        <source>指定的路径是一个文件夹。</source>
        <translation>The path is a folder.</translation>
    </message>
    <message>
        <source>路径中有一部分不是文件夹。</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>文件名太长。</source>
        <translation>The file name is too long.</translation>
    </message>
    <message>
        <source>路径中的符号链接太多。</source>
        <translation>Too many symbolic links in the path.</translation>
    </message>
    <message>
        <source>文件已存在。</source>
        <translation>The file already exists.</translation>
    </message>
    <message>
        <source>文件太大。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>打开的文件太多。</source>
        <translation>Too many open files.</translation>
    </message>
    <message>
        <source>内存不足。</source>
        <translation>Out of memory.</translation>
    </message>
    <message>
        <source>文件没有打开。</source>
        <translation>The file is not open.</translation>
    </message>
    <message>
        <source>发生未知错误（错误代码 %1）。</source>
        <translation>An unknown error occurred (error code %1).</translation>
    </message>
    <message>
        <source>系统错误 %1：%2</source>
        <translation>System error %1: %2</translation>
    </message>
    <message>
        <source>GBK 编码无法表示这段文字中的字符：%1</source>
        <translation>The GBK encoding cannot represent the characters of this text: %1</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>无法预览</source>
        <translation>No preview</translation>
    </message>
    <message>
        <source>%1 × %2 像素</source>
        <translation>%1 × %2 pixels</translation>
    </message>
    <message>
        <source>是(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>否(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>写入文件 %1 时出错。
%2</source>
        <translation>Error writing the file %1.
%2</translation>
    </message>
</context>
</TS>
