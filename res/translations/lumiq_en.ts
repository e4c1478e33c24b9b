<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>convert</name>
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
