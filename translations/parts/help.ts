<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CHelpWindow</name>
    <message>
        <source>后退</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>复制报告</source>
        <translation>Copy report</translation>
    </message>
    <message>
        <source>Kestrel 帮助</source>
        <translation>Kestrel Help</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Kestrel 帮助 - %1</source>
        <translation>Kestrel Help - %1</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
</context>
<context>
    <name>HelpPages</name>
    <message>
        <source>本次运行中没有检测过（菜单“&lt;辅助功能&gt;”→“检测 Instagram 连接”）</source>
        <translation>not run yet (menu “&lt;Tools&gt;” → “Check Instagram connection”)</translation>
    </message>
    <message>
        <source>%1，内核 %2 %3，%4，Qt %5</source>
        <translation>%1, kernel %2 %3, %4, Qt %5</translation>
    </message>
    <message>
        <source>Kestrel 问题报告
%1
系统：%2
设置文件夹：%3
Instagram 连接检测：%4我做了什么：
我看到的提示（原文）：
我期望的结果：
</source>
        <translation>Kestrel problem report
%1
System: %2
Settings folder: %3
Instagram connection check: %4What I did:
The message I saw (exact text):
What I expected:
</translation>
    </message>
    <message>
        <source>常见提示的含义见&lt;a href=&quot;%1&quot;&gt;提示信息的含义与处理办法&lt;/a&gt;。</source>
        <translation>For what the common messages mean, see &lt;a href=&quot;%1&quot;&gt;Messages and what to do about them&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>问题反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>← 使用说明</source>
        <translation>← User guide</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>设置文件夹</source>
        <translation>Settings folder</translation>
    </message>
    <message>
        <source>反馈问题时，请点下方的“复制报告”按钮（或选中下面的文字复制），补上您做了什么、看到了什么提示，再交给向您提供本程序的人。报告中不含您的密码、登录信息或下载的内容。</source>
        <translation>To report a problem, click the “Copy report” button above (or select and copy the text below), add what you did and which message you saw, and hand it to whoever provided this program. The report contains none of your passwords, login details or downloaded content.</translation>
    </message>
</context>
</TS>
