<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AlbumCellTexts</name>
    <message>
        <source>未知</source>
        <translation>N/A</translation>
    </message>
    <message>
        <source>加密相册</source>
        <translation>Protected</translation>
    </message>
    <message>
        <source>私密相册</source>
        <translation>Private</translation>
    </message>
    <message>
        <source>好友可见</source>
        <translation>Friends only</translation>
    </message>
</context>
<context>
    <name>CAlbumGrid</name>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>&lt;a&gt;好评&lt;/a&gt;</source>
        <translation>&lt;a&gt;Likes&lt;/a&gt;</translation>
    </message>
    <message>
        <source>模式转换未完成,是否中断?</source>
        <translation>The view is still switching. Stop it?</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>&lt;a&gt;好评↓&lt;/a&gt;</source>
        <translation>&lt;a&gt;Likes↓&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;a&gt;好评↑&lt;/a&gt;</source>
        <translation>&lt;a&gt;Likes↑&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>CDlgDownSet</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>下载参数设置</source>
        <translation>Download settings</translation>
    </message>
    <message>
        <source>线程数(1~15)：</source>
        <translation>Threads (1~15):</translation>
    </message>
    <message>
        <source>超时(S, &gt;=10)：</source>
        <translation>Timeout (s, &gt;=10):</translation>
    </message>
    <message>
        <source>图片最小值(K)：</source>
        <translation>Min. picture size (KB):</translation>
    </message>
    <message>
        <source>图片最大值(K)：</source>
        <translation>Max. picture size (KB):</translation>
    </message>
    <message>
        <source>确 定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>参数错误</source>
        <translation>Invalid settings</translation>
    </message>
</context>
<context>
    <name>CDlgFind</name>
    <message>
        <source>相册搜索</source>
        <translation>Find album</translation>
    </message>
    <message>
        <source>关键字:</source>
        <translation>Keyword:</translation>
    </message>
    <message>
        <source>区分大小写</source>
        <translation>Match case</translation>
    </message>
    <message>
        <source>全字匹配</source>
        <translation>Whole cell</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
</context>
<context>
    <name>CDlgSaveSet</name>
    <message>
        <source>请输入一个介于 %1 和 %2 之间的整数。</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;help&quot;&gt;前后缀说明&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;help&quot;&gt;About prefixes and suffixes&lt;/a&gt;</translation>
    </message>
    <message>
        <source>确 定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>前缀</source>
        <translation>Prefix</translation>
    </message>
    <message>
        <source>后缀</source>
        <translation>Suffix</translation>
    </message>
    <message>
        <source>替换为</source>
        <translation>Replace with</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>Caption</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>网址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>相册路径(相册名)</source>
        <translation>Album folder (album name)</translation>
    </message>
    <message>
        <source>相册名</source>
        <translation>Album name</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>CDlgServiceCheck</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>检测 Instagram 连接</source>
        <translation>Check Instagram connection</translation>
    </message>
    <message>
        <source>可点“复制”把结果发给向您提供本程序的人；“问题反馈”页面也会附上本次运行中最近一次的结果。</source>
        <translation>Click “Copy” to send the result to whoever gave you this program; the “Feedback” page also includes the latest result of this run.</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>地址栏中没有 Instagram 账号地址。请先在地址栏输入要检测的账号地址（例如 https://www.instagram.com/账号名/），再检测连接。</source>
        <translation>The address box holds no Instagram account address. Enter the address of the account to check in the address box first (for example https://www.instagram.com/account_name/), then check the connection.</translation>
    </message>
    <message>
        <source>正在检测…</source>
        <translation>Checking…</translation>
    </message>
    <message>
        <source>无法开始检测：系统资源不足，请稍后再试。</source>
        <translation>Cannot start the check: not enough system resources. Please try again later.</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
</context>
<context>
    <name>CDlgWebOpen</name>
    <message>
        <source>登录成功后手动关闭对话框</source>
        <translation>Close this window yourself once you have logged in</translation>
    </message>
    <message>
        <source>网址：</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>CMyGridCtrl</name>
    <message>
        <source>关键字不能为空</source>
        <translation>The keyword must not be empty</translation>
    </message>
    <message>
        <source>导出后，自行调整列宽(*.csv)</source>
        <translation>Adjust the column widths after export (*.csv)</translation>
    </message>
</context>
<context>
    <name>NamingHelpText</name>
    <message>
        <source>设置前后缀，可以在图片本来的文件名前后加上指定的字符
如：图片本来的文件名为：mirdo.jpg，如果前缀为空，后缀为_com
则最后图片名将变为mirdo_com.jpg
如果前缀为www_，后缀为_com
则最后图片名将变为www_mirdo_com.jpg
相册名那里前后缀一样
同时，支持转义字符，当前后缀中含有转义字符时，程序会将转义字符转换为转义字符所表示的字符串
转义字符如下（问号为英文的问号，相册名的转义字符只支持?1,?3,?9）：
?1:相册名称
?2:图片在相册中的序号
?3:相册在列表中的序号(格式为：1,2,3...)
?4:未定义
?5:未定义
?6:选中的相册数
?7:总共的相册数(选中的+未选中的)
?9:相册在列表中的序号(格式为：0001,0002,0003...)</source>
        <translation>A prefix and a suffix add the given characters before and after a picture's own file name.
For example: the picture's own file name is mirdo.jpg; with an empty prefix and the suffix _com
the picture is named mirdo_com.jpg
With the prefix www_ and the suffix _com
the picture is named www_mirdo_com.jpg
The album name's prefix and suffix work the same way.
Prefixes and suffixes may also hold escape codes: the program replaces each escape code with the text it stands for.
The escape codes are (an ASCII question mark; album names support only ?1, ?3, ?9):
?1: album name
?2: number of the picture in the album
?3: number of the album in the list (as 1,2,3...)
?4: not defined
?5: not defined
?6: number of selected albums
?7: number of all albums (selected + not selected)
?9: number of the album in the list (as 0001,0002,0003...)</translation>
    </message>
</context>
<context>
    <name>ServiceCheckReport</name>
    <message>
        <source>结论：检测没有完成，没有询问任何途径。</source>
        <translation>Verdict: the check did not finish; no route was asked.</translation>
    </message>
    <message>
        <source>结论：正常，能找到这个账号，也能获取它的帖子。</source>
        <translation>Verdict: OK, the account was found and its posts were fetched.</translation>
    </message>
    <message>
        <source>结论：异常，能找到这个账号，但没有一种方式获取到它的帖子。</source>
        <translation>Verdict: failing, the account was found but no route fetched its posts.</translation>
    </message>
    <message>
        <source>结论：异常，获取到了帖子，但没有一种方式找到这个账号的编号。</source>
        <translation>Verdict: failing, posts were fetched but no route found the account's id.</translation>
    </message>
    <message>
        <source>结论：异常，既找不到这个账号，也获取不到它的帖子。</source>
        <translation>Verdict: failing, the account was not found and its posts were not fetched.</translation>
    </message>
    <message>
        <source>已登录</source>
        <translation>logged in</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>not logged in</translation>
    </message>
    <message>
        <source>检测账号：%1（%2）</source>
        <translation>Account checked: %1 (%2)</translation>
    </message>
</context>
</TS>
