<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CKestrelDlg</name>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>正在下载，确定要退出吗？</source>
        <translation>A download is running. Quit anyway?</translation>
    </message>
    <message>
        <source>无法保存设置文件</source>
        <translation>Cannot save the settings file</translation>
    </message>
    <message>
        <source>下载选中相册</source>
        <translation>Download selected albums</translation>
    </message>
    <message>
        <source>打开相册文件夹</source>
        <translation>Open album folder</translation>
    </message>
    <message>
        <source>复制相册地址</source>
        <translation>Copy album address</translation>
    </message>
    <message>
        <source>请选择文件保存目录：</source>
        <translation>Choose the folder to save files in:</translation>
    </message>
    <message>
        <source>终止获取</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>相册列表</source>
        <translation>Albums</translation>
    </message>
    <message>
        <source>正在获取相册列表，请稍等...</source>
        <translation>Getting the album list, please wait...</translation>
    </message>
    <message>
        <source>获取相册</source>
        <translation>Get albums</translation>
    </message>
    <message>
        <source>终止下载</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>下载完毕</source>
        <translation>Download complete</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <source>&lt;登录&gt;</source>
        <translation>&lt;Login&gt;</translation>
    </message>
    <message>
        <source>QQ空间/QQ群</source>
        <translation>QQ Zone/QQ groups</translation>
    </message>
    <message>
        <source>腾讯微博（登录时勾上下次自动登录）</source>
        <translation>Tencent Weibo (tick &quot;log in automatically next time&quot;)</translation>
    </message>
    <message>
        <source>百度</source>
        <translation>Baidu</translation>
    </message>
    <message>
        <source>网易</source>
        <translation>NetEase</translation>
    </message>
    <message>
        <source>人人</source>
        <translation>Renren</translation>
    </message>
    <message>
        <source>又拍（下载器没弹窗提示你登录，就不要在这里登录）</source>
        <translation>Yupoo (log in here only when the downloader asks you to)</translation>
    </message>
    <message>
        <source>美空</source>
        <translation>Moko</translation>
    </message>
    <message>
        <source>新浪微博（登录时勾上下次自动登录）</source>
        <translation>Sina Weibo (tick &quot;log in automatically next time&quot;)</translation>
    </message>
    <message>
        <source>淘宝（强烈建议用小号登录）</source>
        <translation>Taobao (a spare account is strongly advised)</translation>
    </message>
    <message>
        <source>虎扑</source>
        <translation>Hupu</translation>
    </message>
    <message>
        <source>自定义登录</source>
        <translation>Custom login</translation>
    </message>
    <message>
        <source>&lt;设置&gt;</source>
        <translation>&lt;Settings&gt;</translation>
    </message>
    <message>
        <source>下载参数设置</source>
        <translation>Download settings</translation>
    </message>
    <message>
        <source>文件名设置</source>
        <translation>File name settings</translation>
    </message>
    <message>
        <source>只生成迅雷下载列表</source>
        <translation>Only make a Thunder download list</translation>
    </message>
    <message>
        <source>生成图片原始名文件</source>
        <translation>Write a file of original picture names</translation>
    </message>
    <message>
        <source>修正图片顺序</source>
        <translation>Fix picture order</translation>
    </message>
    <message>
        <source>修正图片格式</source>
        <translation>Fix picture format</translation>
    </message>
    <message>
        <source>不下载以前下载过的图片</source>
        <translation>Skip pictures downloaded before</translation>
    </message>
    <message>
        <source>下载完成后打开保存路径</source>
        <translation>Open the save folder when done</translation>
    </message>
    <message>
        <source>同时下载视频</source>
        <translation>Download videos too</translation>
    </message>
    <message>
        <source>只下载淘宝宝贝主图</source>
        <translation>Taobao: main pictures only</translation>
    </message>
    <message>
        <source>只下载宝贝描述里的图片</source>
        <translation>Taobao: description pictures only</translation>
    </message>
    <message>
        <source>又拍相册下载大图（不勾选为下载原图，下载原图速度更慢）</source>
        <translation>Yupoo: large pictures (unticked: originals, which are slower)</translation>
    </message>
    <message>
        <source>&lt;导入/导出&gt;</source>
        <translation>&lt;Import/Export&gt;</translation>
    </message>
    <message>
        <source>导入下载文件并开始下载</source>
        <translation>Import a download file and start downloading</translation>
    </message>
    <message>
        <source>导出下载文件</source>
        <translation>Export download file</translation>
    </message>
    <message>
        <source>导出迅雷下载列表</source>
        <translation>Export Thunder download list</translation>
    </message>
    <message>
        <source>&lt;辅助功能&gt;</source>
        <translation>&lt;Tools&gt;</translation>
    </message>
    <message>
        <source>文件处理</source>
        <translation>File handling</translation>
    </message>
    <message>
        <source>检测 Instagram 连接</source>
        <translation>Check Instagram connection</translation>
    </message>
    <message>
        <source>&lt;帮助&gt;</source>
        <translation>&lt;Help&gt;</translation>
    </message>
    <message>
        <source>使用说明</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>软件咨询</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>问题反馈</source>
        <translation>Feedback</translation>
    </message>
    <message>
        <source>版本信息</source>
        <translation>Version info</translation>
    </message>
</context>
<context>
    <name>DialogTemplate</name>
    <message>
        <source>获取相册</source>
        <translation>Get albums</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>保存路径:</source>
        <translation>Save to:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>相册列表</source>
        <translation>Albums</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>All</translation>
    </message>
    <message>
        <source>预览图</source>
        <translation>Previews</translation>
    </message>
    <message>
        <source>&lt;a&gt;好评&lt;/a&gt;</source>
        <translation>&lt;a&gt;Likes&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a&gt;查找&lt;/a&gt;</source>
        <translation>&lt;a&gt;Find&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a&gt;筛选&lt;/a&gt;</source>
        <translation>&lt;a&gt;Filter&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a&gt;导出&lt;/a&gt;</source>
        <translation>&lt;a&gt;Export&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a&gt;程序有更新&lt;/a&gt;</source>
        <translation>&lt;a&gt;Update&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a&gt;问题与建议&lt;/a&gt;</source>
        <translation>&lt;a&gt;Questions and suggestions&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ProductTexts</name>
    <message>
        <source>Kestrel 图片批量下载器</source>
        <translation>Kestrel Bulk Picture Downloader</translation>
    </message>
</context>
<context>
    <name>StartupFolderChoice</name>
    <message>
        <source>%1

设置文件夹保存 soft.dat 与扩展设置文件。可用命令行参数 --profile 文件夹 指定另一个可写入的文件夹。</source>
        <translation>%1

The settings folder holds soft.dat and the extended settings file. The command-line option --profile FOLDER names another folder that can be written to.</translation>
    </message>
</context>
</TS>
