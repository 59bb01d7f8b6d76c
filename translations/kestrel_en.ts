<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AccountIdCache</name>
    <message>
        <source>文件内容不是账号编号：%1</source>
        <translation>The file does not hold account ids: %1</translation>
    </message>
    <message>
        <source>账号编号缓存未写入（%1），原文件保持不变，账号编号只在本次运行中记住</source>
        <translation>The account id cache was not written (%1): the file stays as it was, and the ids are remembered for this run only</translation>
    </message>
</context>
<context>
    <name>AccountLookup</name>
    <message>
        <source>“%1”是私密账号，登录的账号没有关注它，无法下载它的内容</source>
        <translation>“%1” is a private account that the signed-in account does not follow: its content cannot be downloaded</translation>
    </message>
</context>
<context>
    <name>AlbumAddress</name>
    <message>
        <source>这种地址暂不支持：%1</source>
        <translation>This kind of address is not supported yet: %1</translation>
    </message>
    <message>
        <source>这不是 Instagram 的地址：%1</source>
        <translation>This is not an Instagram address: %1</translation>
    </message>
</context>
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
    <name>ApiAnswerClass</name>
    <message>
        <source>成功</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>需要登录</source>
        <translation>Login required</translation>
    </message>
    <message>
        <source>请求过于频繁，Instagram 要求稍后再试</source>
        <translation>Too many requests, Instagram asks to try again later</translation>
    </message>
    <message>
        <source>Instagram 要求稍后再试（HTTP %1）</source>
        <translation>Instagram asks to try again later (HTTP %1)</translation>
    </message>
    <message>
        <source>查询已失效（答复只有错误信息）</source>
        <translation>Query no longer valid (the answer holds only an error)</translation>
    </message>
    <message>
        <source>Instagram 拒绝了这种请求（HTTP %1）</source>
        <translation>Instagram refused this kind of request (HTTP %1)</translation>
    </message>
    <message>
        <source>访问被拒绝（HTTP 403）</source>
        <translation>Access denied (HTTP 403)</translation>
    </message>
    <message>
        <source>Instagram 暂时限制了这个账号的访问（feedback_required），请过一段时间再试</source>
        <translation>Instagram has temporarily restricted this account (feedback_required), please try again later</translation>
    </message>
    <message>
        <source>Instagram 服务器出错（HTTP %1）</source>
        <translation>Instagram server error (HTTP %1)</translation>
    </message>
    <message>
        <source>账号不存在</source>
        <translation>Account does not exist</translation>
    </message>
    <message>
        <source>意外的答复（HTTP %1）</source>
        <translation>Unexpected answer (HTTP %1)</translation>
    </message>
    <message>
        <source>无法连接到服务器（连接被拒绝）</source>
        <translation>Cannot connect to the server (connection refused)</translation>
    </message>
    <message>
        <source>找不到服务器（域名解析失败）</source>
        <translation>Server not found (name lookup failed)</translation>
    </message>
    <message>
        <source>连接超时</source>
        <translation>Connection timed out</translation>
    </message>
    <message>
        <source>页面过大</source>
        <translation>Page too large</translation>
    </message>
    <message>
        <source>网络错误</source>
        <translation>Network error</translation>
    </message>
    <message>
        <source>需要登录（Instagram 只向已登录的用户提供）</source>
        <translation>Login needed (Instagram shows this to logged-in users only)</translation>
    </message>
    <message>
        <source>连首页也被重定向：账号受限或登录已过期，请重新登录</source>
        <translation>Even the home page is redirected: the account is restricted or the login has expired, please log in again</translation>
    </message>
    <message>
        <source>此途径已关闭（被重定向到首页）</source>
        <translation>This way is closed (redirected to the home page)</translation>
    </message>
    <message>
        <source>此接口已停用（HTTP 404）</source>
        <translation>This interface is retired (HTTP 404)</translation>
    </message>
    <message>
        <source>查询的参数已过期（1675012）</source>
        <translation>The query&apos;s variables are out of date (1675012)</translation>
    </message>
</context>
<context>
    <name>BrowserKeyring</name>
    <message>
        <source>找不到桌面密钥环的工具 %1</source>
        <translation>The desktop keyring tool %1 was not found</translation>
    </message>
    <message>
        <source>桌面密钥环（%1）拒绝提供浏览器的密码</source>
        <translation>The desktop keyring (%1) refused the browser&apos;s password</translation>
    </message>
    <message>
        <source>桌面密钥环（%1）中没有浏览器的密码</source>
        <translation>The desktop keyring (%1) holds no password of the browser</translation>
    </message>
    <message>
        <source>basictext 不保存密码，浏览器的 v11 Cookie 无法解密</source>
        <translation>basictext keeps no password; the browser&apos;s v11 cookies cannot be decrypted</translation>
    </message>
</context>
<context>
    <name>BrowserProfiles</name>
    <message>
        <source>找不到浏览器 %1 的用户配置（查找位置：%2）</source>
        <translation>No profile of the browser %1 found (looked in: %2)</translation>
    </message>
    <message>
        <source>找不到浏览器 %1 的用户配置“%2”（查找位置：%3）</source>
        <translation>No profile &quot;%2&quot; of the browser %1 found (looked in: %3)</translation>
    </message>
    <message>
        <source>浏览器 %1 的用户配置 %2 中没有 Cookie 数据库</source>
        <translation>The profile %2 of the browser %1 holds no cookie database</translation>
    </message>
</context>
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
    <name>CApiRequestSender</name>
    <message>
        <source>Instagram 服务器出错，%1秒后重试</source>
        <translation>Instagram server error, retrying in %1 s</translation>
    </message>
    <message>
        <source>“%1”本次运行中已被拒绝（%2），以后不再尝试</source>
        <translation>&quot;%1&quot; was refused in this run (%2) and is not tried again</translation>
    </message>
    <message>
        <source>%1，本次运行中已被拒绝</source>
        <translation>%1, refused earlier in this run</translation>
    </message>
    <message>
        <source>请求过于频繁，%1秒后重试</source>
        <translation>Too many requests, retrying in %1 s</translation>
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
        <source>线程数</source>
        <translation>Threads</translation>
    </message>
    <message>
        <source>超时(S)</source>
        <translation>Timeout (s)</translation>
    </message>
    <message>
        <source>图片最小值(K)</source>
        <translation>Min. picture size (KB)</translation>
    </message>
    <message>
        <source>图片最大值(K)</source>
        <translation>Max. picture size (KB)</translation>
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
        <source>途径</source>
        <translation>Route</translation>
    </message>
    <message>
        <source>请求</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>答复</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>帖子</source>
        <translation>Posts</translation>
    </message>
    <message>
        <source>用时</source>
        <translation>Time</translation>
    </message>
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
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
</context>
<context>
    <name>CFeedListing</name>
    <message>
        <source>这是私密账号，需要登录（并已关注）后才能获取</source>
        <translation>This is a private account: log in (and follow it) to get it</translation>
    </message>
    <message>
        <source>没有账号编号</source>
        <translation>No account id</translation>
    </message>
    <message>
        <source>找不到账号“%1”，已尝试：%2</source>
        <translation>Account &quot;%1&quot; not found, tried: %2</translation>
    </message>
    <message>
        <source>无法读取账号的帖子，已尝试：%1</source>
        <translation>Cannot read the account&apos;s posts, tried: %1</translation>
    </message>
    <message>
        <source>%1。%2</source>
        <translation>%1. %2</translation>
    </message>
</context>
<context>
    <name>CFeedRoutePager</name>
    <message>
        <source>已达到最大页数（%1页），列表不完整</source>
        <translation>Page limit reached (%1 pages), list incomplete</translation>
    </message>
    <message>
        <source>首页中没有所需的令牌</source>
        <translation>The home page lacks the needed tokens</translation>
    </message>
    <message>
        <source>同一页被再次请求，列表不完整</source>
        <translation>Same page requested again, list incomplete</translation>
    </message>
    <message>
        <source>答复的格式无法识别</source>
        <translation>Answer format not recognised</translation>
    </message>
    <message>
        <source>答复的是另一个账号</source>
        <translation>The answer is for another account</translation>
    </message>
    <message>
        <source>这是私密账号，需要登录（并已关注）后才能获取</source>
        <translation>This is a private account: log in (and follow it) to get it</translation>
    </message>
    <message>
        <source>一页没有帖子却说还有下一页，列表不完整</source>
        <translation>A page without posts claims a next page, list incomplete</translation>
    </message>
    <message>
        <source>翻页后没有新的帖子，列表不完整</source>
        <translation>No new posts after paging, list incomplete</translation>
    </message>
    <message>
        <source>翻页标记过长（超过 4 KiB），列表不完整</source>
        <translation>Paging marker too long (over 4 KiB), list incomplete</translation>
    </message>
    <message>
        <source>翻页标记重复出现，列表不完整</source>
        <translation>Paging marker repeated, list incomplete</translation>
    </message>
    <message>
        <source>页面中没有所需的令牌（lsd）</source>
        <translation>The page lacks the token needed (lsd)</translation>
    </message>
    <message>
        <source>没有可用的查询编号</source>
        <translation>No usable query id</translation>
    </message>
    <message>
        <source>答复中没有帖子</source>
        <translation>No posts in the answer</translation>
    </message>
    <message>
        <source>未登录时 Instagram 只显示一部分帖子，登录后可获取更多</source>
        <translation>Without a login Instagram shows only some of the posts; log in to get more</translation>
    </message>
</context>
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
    <name>CCommandDispatch</name>
    <message>
        <source>无法保存设置文件</source>
        <translation>Cannot save the settings file</translation>
    </message>
    <message>
        <source>登录：%1</source>
        <translation>Login: %1</translation>
    </message>
</context>
<context>
    <name>CGridMenu</name>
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
        <source>关于</source>
        <translation>About</translation>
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
    <name>CSaveFolderCommands</name>
    <message>
        <source>请选择文件保存目录：</source>
        <translation>Choose the folder to save files in:</translation>
    </message>
</context>
<context>
    <name>CWindowStartup</name>
    <message>
        <source>登录：%1</source>
        <translation>Login: %1</translation>
    </message>
</context>
<context>
    <name>CMainMenu</name>
    <message>
        <source>&lt;登录&gt;(&amp;L)</source>
        <translation>&lt;&amp;Login&gt;</translation>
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
        <source>&lt;设置&gt;(&amp;S)</source>
        <translation>&lt;&amp;Settings&gt;</translation>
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
        <source>&lt;导入/导出&gt;(&amp;I)</source>
        <translation>&lt;&amp;Import/Export&gt;</translation>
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
        <source>&lt;辅助功能&gt;(&amp;T)</source>
        <translation>&lt;&amp;Tools&gt;</translation>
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
        <source>&lt;帮助&gt;(&amp;H)</source>
        <translation>&lt;&amp;Help&gt;</translation>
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
    <message>
        <source>记录已下载的图片，不重复下载</source>
        <translation>Keep a record of downloaded pictures, never download one twice</translation>
    </message>
    <message>
        <source>从浏览器导入登录信息</source>
        <translation>Import the login from a browser</translation>
    </message>
    <message>
        <source>同时下载</source>
        <translation>Also download</translation>
    </message>
    <message>
        <source>快拍</source>
        <translation>Stories</translation>
    </message>
    <message>
        <source>精选</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>被标记</source>
        <translation>Tagged</translation>
    </message>
    <message>
        <source>头像</source>
        <translation>Profile picture</translation>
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
    <name>CPostListing</name>
    <message>
        <source>帖子地址无效</source>
        <translation>Invalid post address</translation>
    </message>
    <message>
        <source>首页中没有所需的令牌</source>
        <translation>The home page lacks the needed tokens</translation>
    </message>
    <message>
        <source>帖子的答复格式无法识别</source>
        <translation>Post answer format not recognised</translation>
    </message>
    <message>
        <source>帖子不存在</source>
        <translation>Post does not exist</translation>
    </message>
    <message>
        <source>Instagram 现在只向已登录的用户显示单个帖子，请先登录后再下载单个帖子。已尝试：%1</source>
        <translation>Instagram now shows single posts to logged-in users only: log in first, then download the post again. Tried: %1</translation>
    </message>
    <message>
        <source>无法读取帖子，已尝试：%1</source>
        <translation>Cannot read the post, tried: %1</translation>
    </message>
    <message>
        <source>没有可用的查询编号</source>
        <translation>No usable query id</translation>
    </message>
    <message>
        <source>页面中没有所需的令牌（lsd）</source>
        <translation>The page lacks the token needed (lsd)</translation>
    </message>
</context>
<context>
    <name>CServiceProbe</name>
    <message>
        <source>没有精选编号，未询问</source>
        <translation>no highlight id, not asked</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>没有账号编号，未询问</source>
        <translation>No account id, not asked</translation>
    </message>
    <message>
        <source>首页中没有所需的令牌，未询问</source>
        <translation>The home page lacks the needed tokens, not asked</translation>
    </message>
    <message>
        <source>答复的格式无法识别</source>
        <translation>Answer format not recognised</translation>
    </message>
</context>
<context>
    <name>CTerminalView</name>
    <message>
        <source>相册 %1: %2 (%3)</source>
        <translation>Album %1: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>ChromiumCookies</name>
    <message>
        <source>桌面密钥环中的密码无法解密浏览器的 Cookie</source>
        <translation>The password from the desktop keyring does not decrypt the browser&apos;s cookies</translation>
    </message>
    <message>
        <source>Cookie 的加密方式无法识别</source>
        <translation>Unknown cookie encryption</translation>
    </message>
    <message>
        <source>Cookie 无法解密</source>
        <translation>A cookie cannot be decrypted</translation>
    </message>
    <message>
        <source>没有可用的桌面密钥环</source>
        <translation>No desktop keyring available</translation>
    </message>
    <message>
        <source>Cookie 数据库 %1 的格式无法识别</source>
        <translation>The cookie database %1 has an unknown format</translation>
    </message>
</context>
<context>
    <name>CookieDatabaseCopy</name>
    <message>
        <source>找不到 Cookie 数据库 %1</source>
        <translation>Cookie database %1 not found</translation>
    </message>
    <message>
        <source>无法读取 Cookie 数据库 %1</source>
        <translation>Cannot read the cookie database %1</translation>
    </message>
    <message>
        <source>无法打开 Cookie 数据库 %1</source>
        <translation>Cannot open the cookie database %1</translation>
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
    <name>DownloadMonitor</name>
    <message>
        <source>已下载%1/%2</source>
        <translation>Downloaded %1/%2</translation>
    </message>
    <message>
        <source>，失败%1</source>
        <translation>, %1 failed</translation>
    </message>
    <message>
        <source>，跳过%1</source>
        <translation>, %1 skipped</translation>
    </message>
    <message>
        <source>（列表获取中）</source>
        <translation> (still listing)</translation>
    </message>
    <message>
        <source>，已有%1</source>
        <translation>, %1 already there</translation>
    </message>
</context>
<context>
    <name>DownloadRun</name>
    <message>
        <source>超出大小限制</source>
        <translation>outside the size limits</translation>
    </message>
    <message>
        <source>未能下载</source>
        <translation>could not be downloaded</translation>
    </message>
    <message>
        <source>请先设置保存路径</source>
        <translation>Please set the save folder first</translation>
    </message>
    <message>
        <source>请检测设置的保存路径是否有误</source>
        <translation>Please check that the save folder is correct</translation>
    </message>
    <message>
        <source>正在下载第%1/%2个相册</source>
        <translation>Downloading album %1/%2</translation>
    </message>
    <message>
        <source>已停止：数量为停止前已列出的图片，相册未下载完整</source>
        <translation>Stopped: the count is what was listed before the stop; the album is not complete</translation>
    </message>
    <message>
        <source>保存路径过长，放不下图片的文件名：%1</source>
        <translation>The save folder&apos;s path is too long for the picture file names: %1</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>以下%1张图片未能下载：
</source>
        <translation>These %1 pictures could not be downloaded:
</translation>
    </message>
    <message>
        <source>无法写入下载列表文件（磁盘已满或不可写入）：%1</source>
        <translation>Cannot write the download list file (disk full or not writable): %1</translation>
    </message>
</context>
<context>
    <name>DownloadWorker</name>
    <message>
        <source>保存位置所在磁盘的剩余空间不足%1，已停止下载新的图片。请腾出空间后再下载。</source>
        <translation>Less than %1 free on the save folder&apos;s disk: no new pictures are downloaded. Free some space, then download again.</translation>
    </message>
    <message>
        <source>视频超过%1，已放弃</source>
        <translation>Video larger than %1, given up</translation>
    </message>
    <message>
        <source>图片超过%1，已放弃</source>
        <translation>Picture larger than %1, given up</translation>
    </message>
    <message>
        <source>服务器返回的是网页或文本，不是图片</source>
        <translation>The server returned a web page or text, not a picture</translation>
    </message>
    <message>
        <source>服务器返回的压缩内容无法解码</source>
        <translation>Cannot decode the server&apos;s compressed content</translation>
    </message>
    <message>
        <source>服务器返回的文件不完整，已放弃</source>
        <translation>The server returned an incomplete file, given up</translation>
    </message>
</context>
<context>
    <name>ExtendedSettings</name>
    <message>
        <source>%1：[%2] %3 须在 %4~%5 之间，不能是“%6”；仍用 %7</source>
        <translation>%1: [%2] %3 must lie between %4 and %5, not “%6”; %7 is kept</translation>
    </message>
    <message>
        <source>%1：[%2] %3 中的“%4”不是能下载的种类（可选 %5）；仍用 %6</source>
        <translation>%1: [%2] %3: “%4” is no kind that can be downloaded (choose from %5); %6 is kept</translation>
    </message>
    <message>
        <source>%1：[%2] %3 须是一串数字，不能是“%4”；此项不用</source>
        <translation>%1: [%2] %3 must be digits only, not “%4”; the key is not used</translation>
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
        <source>反馈问题时，请点上方的“复制报告”按钮（或选中下面的文字复制），补上您做了什么、看到了什么提示，再交给向您提供本程序的人。报告中不含您的密码、登录信息或下载的内容。</source>
        <translation>To report a problem, click the “Copy report” button above (or select and copy the text below), add what you did and which message you saw, and hand it to whoever provided this program. The report contains none of your passwords, login details or downloaded content.</translation>
    </message>
</context>
<context>
    <name>FailureText</name>
    <message>
        <source>证书已过期</source>
        <translation>Certificate expired</translation>
    </message>
    <message>
        <source>证书不受信任（自签名）</source>
        <translation>Certificate not trusted (self-signed)</translation>
    </message>
    <message>
        <source>证书与主机名不符</source>
        <translation>Certificate does not match the host name</translation>
    </message>
    <message>
        <source>证书尚未生效</source>
        <translation>Certificate not yet valid</translation>
    </message>
    <message>
        <source>证书不受信任</source>
        <translation>Certificate not trusted</translation>
    </message>
    <message>
        <source>证书不受信任（签发机构未知）</source>
        <translation>Certificate not trusted (unknown issuer)</translation>
    </message>
    <message>
        <source>有多个可选地址</source>
        <translation>Multiple choices</translation>
    </message>
    <message>
        <source>地址已永久转移</source>
        <translation>Moved permanently</translation>
    </message>
    <message>
        <source>地址已临时转移</source>
        <translation>Moved temporarily</translation>
    </message>
    <message>
        <source>地址已转移</source>
        <translation>Moved</translation>
    </message>
    <message>
        <source>内容未修改</source>
        <translation>Not modified</translation>
    </message>
    <message>
        <source>请求无效</source>
        <translation>Bad request</translation>
    </message>
    <message>
        <source>需要登录</source>
        <translation>Login required</translation>
    </message>
    <message>
        <source>访问被拒绝</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>服务器等待请求超时</source>
        <translation>Request timeout</translation>
    </message>
    <message>
        <source>文件已被删除</source>
        <translation>File gone</translation>
    </message>
    <message>
        <source>请求的范围无效</source>
        <translation>Range not satisfiable</translation>
    </message>
    <message>
        <source>请求过于频繁</source>
        <translation>Too many requests</translation>
    </message>
    <message>
        <source>因法律原因不可用</source>
        <translation>Unavailable for legal reasons</translation>
    </message>
    <message>
        <source>服务器内部错误</source>
        <translation>Internal server error</translation>
    </message>
    <message>
        <source>服务器不支持该请求</source>
        <translation>Not implemented</translation>
    </message>
    <message>
        <source>网关错误</source>
        <translation>Bad gateway</translation>
    </message>
    <message>
        <source>服务器暂时不可用</source>
        <translation>Service unavailable</translation>
    </message>
    <message>
        <source>网关超时</source>
        <translation>Gateway timeout</translation>
    </message>
    <message>
        <source>服务器存储空间不足</source>
        <translation>Insufficient storage</translation>
    </message>
    <message>
        <source>服务器的答复无法使用</source>
        <translation>Unusable answer</translation>
    </message>
    <message>
        <source>服务器出错</source>
        <translation>Server error</translation>
    </message>
    <message>
        <source>请求被拒绝</source>
        <translation>Request refused</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Timed out</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>连接被拒绝</source>
        <translation>Connection refused</translation>
    </message>
    <message>
        <source>找不到服务器（域名解析失败）</source>
        <translation>Server not found (name lookup failed)</translation>
    </message>
    <message>
        <source>连接被重置</source>
        <translation>Connection reset</translation>
    </message>
    <message>
        <source>连接中断</source>
        <translation>Connection broken</translation>
    </message>
    <message>
        <source>服务器未作答就断开了连接</source>
        <translation>The server closed the connection without an answer</translation>
    </message>
    <message>
        <source>传输中途断开</source>
        <translation>Transfer broken off</translation>
    </message>
    <message>
        <source>无法建立安全连接（%1）</source>
        <translation>Cannot set up a secure connection (%1)</translation>
    </message>
    <message>
        <source>网络错误（%1）</source>
        <translation>Network error (%1)</translation>
    </message>
    <message>
        <source>重定向到了不支持的地址：%1</source>
        <translation>Redirected to an unsupported address: %1</translation>
    </message>
    <message>
        <source>无法写入文件（磁盘已满或不可写入）</source>
        <translation>Cannot write the file (disk full or not writable)</translation>
    </message>
    <message>
        <source>传输过慢</source>
        <translation>Transfer too slow</translation>
    </message>
    <message>
        <source>无法发出请求（地址无效）</source>
        <translation>Cannot send the request (invalid address)</translation>
    </message>
</context>
<context>
    <name>HiddenTexts</name>
    <message>
        <source>提示：粘贴 Instagram 账号地址后点击“获取相册”，图片会自动下载到保存目录。</source>
        <translation>Tip: paste an Instagram account address and click &quot;Get albums&quot;; the pictures are downloaded to the save folder.</translation>
    </message>
    <message>
        <source>Kestrel 正在读取配置，请稍候……</source>
        <translation>Kestrel is reading its configuration, please wait…</translation>
    </message>
    <message>
        <source>发现新版本，请安装新版本后再使用。点击“确定”打开更新页面。</source>
        <translation>A new version is available. Please install it before use. Click &quot;OK&quot; to open the update page.</translation>
    </message>
    <message>
        <source>当前已是最新版本</source>
        <translation>This is the latest version</translation>
    </message>
    <message>
        <source>Kestrel 图片批量下载工具，仅供个人备份自己有权保存的图片。</source>
        <translation>Kestrel bulk picture downloader, only for personal backups of pictures you have the right to keep.</translation>
    </message>
    <message>
        <source>请输入有效的相册地址！</source>
        <translation>Please enter a valid album address!</translation>
    </message>
    <message>
        <source>请先在相册列表中选择要下载的相册！</source>
        <translation>Please choose the albums to download in the album list first!</translation>
    </message>
    <message>
        <source>下载已结束。是否打开网页查看使用技巧和更多说明？</source>
        <translation>The download has finished. Open the page with tips and more instructions?</translation>
    </message>
</context>
<context>
    <name>InstagramApiJson</name>
    <message>
        <source>账号编号不是正整数：%1</source>
        <translation>The account id is not a whole positive number: %1</translation>
    </message>
</context>
<context>
    <name>InstagramListing</name>
    <message>
        <source>Instagram 需要登录后才能获取这个账号的图片。请先通过菜单“&lt;登录&gt;”中的“Instagram”登录，登录成功后关闭登录窗口，再重新下载。</source>
        <translation>Instagram requires a login to get this account&apos;s pictures. Log in through &quot;Instagram&quot; in the &quot;&lt;Login&gt;&quot; menu, close the login window once logged in, then download again.</translation>
    </message>
    <message>
        <source>旧版页面：%1；网页接口：%2</source>
        <translation>Legacy pages: %1; web API: %2</translation>
    </message>
</context>
<context>
    <name>InstagramReader</name>
    <message>
        <source>翻页标记过长（超过 4 KiB），列表不完整</source>
        <translation>Paging marker too long (over 4 KiB), list incomplete</translation>
    </message>
    <message>
        <source>翻页标记重复出现，列表不完整</source>
        <translation>Paging marker repeated, list incomplete</translation>
    </message>
    <message>
        <source>同一页被再次请求，列表不完整</source>
        <translation>Same page requested again, list incomplete</translation>
    </message>
    <message>
        <source>已达到最大页数（%1页），列表不完整</source>
        <translation>Page limit reached (%1 pages), list incomplete</translation>
    </message>
    <message>
        <source>翻页后没有新的图片，列表不完整</source>
        <translation>No new pictures after paging, list incomplete</translation>
    </message>
</context>
<context>
    <name>KestrelCli</name>
    <message>
        <source>%1（可用 --profile 指定另一个设置文件夹）</source>
        <translation>%1 (--profile names another settings folder)</translation>
    </message>
    <message>
        <source>无法保存设置文件 %1</source>
        <translation>Cannot save the settings file %1</translation>
    </message>
    <message>
        <source>共 %1 个相册，列出 %2 张图片，已下载 %3 张，失败 %4 张%5%6%7，保存在 %8</source>
        <translation>Albums: %1, pictures listed: %2, downloaded: %3, failed: %4%5%6%7, saved in %8</translation>
    </message>
    <message>
        <source>，跳过 %1 张（超出大小限制）</source>
        <translation>, %1 skipped (size limits)</translation>
    </message>
    <message>
        <source>，下载列表 %1 个</source>
        <translation>, %1 download lists</translation>
    </message>
    <message>
        <source>，%1 个相册未能完整获取</source>
        <translation>, albums not fully listed: %1</translation>
    </message>
    <message>
        <source>（命令行中可用 --cookies-from-browser 浏览器 取用浏览器的登录，或用 --cookies 文件 载入浏览器导出的 cookies.txt）</source>
        <translation>(On the command line, --cookies-from-browser BROWSER takes the login of your browser, and --cookies FILE loads a cookies.txt exported from a browser.)</translation>
    </message>
    <message>
        <source>使用登录窗口保存的登录信息</source>
        <translation>Using the login stored by the login window</translation>
    </message>
    <message>
        <source>使用浏览器中的登录信息：%1</source>
        <translation>Using the login of the %1</translation>
    </message>
    <message>
        <source>无法保存登录会话文件 %1</source>
        <translation>Cannot save the login session file %1</translation>
    </message>
    <message>
        <source>登录：%1</source>
        <translation>Login: %1</translation>
    </message>
    <message>
        <source>，已有 %1 张</source>
        <translation>, %1 already there</translation>
    </message>
</context>
<context>
    <name>CKindListing</name>
    <message>
        <source>无法读取，已尝试：%1</source>
        <translation>Could not be read; tried: %1</translation>
    </message>
</context>
<context>
    <name>InstagramApiReader</name>
    <message>
        <source>需要先登录 Instagram 才能下载快拍、精选、Reels 和被标记的帖子</source>
        <translation>Sign in to Instagram first to download stories, highlights, reels and tagged posts</translation>
    </message>
</context>
<context>
    <name>KindAlbumNames</name>
    <message>
        <source>%1 快拍</source>
        <translation>%1 Stories</translation>
    </message>
    <message>
        <source>%1 精选 %2</source>
        <translation>%1 Highlight %2</translation>
    </message>
    <message>
        <source>%1 Reels</source>
        <translation>%1 Reels</translation>
    </message>
    <message>
        <source>%1 被标记</source>
        <translation>%1 Tagged</translation>
    </message>
    <message>
        <source>%1 头像</source>
        <translation>%1 profile picture</translation>
    </message>
</context>
<context>
    <name>LegacyPageFetch</name>
    <message>
        <source>页面的压缩格式无法解码（%1）</source>
        <translation>Cannot decode the page&apos;s compression (%1)</translation>
    </message>
</context>
<context>
    <name>ListJob</name>
    <message>
        <source>帖子地址无效</source>
        <translation>Invalid post address</translation>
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
        <source>相册列表(共%1个)</source>
        <translation>Albums (%1)</translation>
    </message>
    <message>
        <source>获取相册列表完成，共%1个</source>
        <translation>Album list done, albums: %1</translation>
    </message>
</context>
<context>
    <name>ListingRoutes</name>
    <message>
        <source>用户名动态</source>
        <translation>Username feed</translation>
    </message>
    <message>
        <source>地址中的账号编号</source>
        <translation>Account id in the address</translation>
    </message>
    <message>
        <source>账号编号缓存</source>
        <translation>Account id cache</translation>
    </message>
    <message>
        <source>账号页面</source>
        <translation>Account page</translation>
    </message>
    <message>
        <source>答复的格式无法识别</source>
        <translation>Answer format not recognised</translation>
    </message>
    <message>
        <source>搜索结果中没有这个用户名</source>
        <translation>User name not in the search results</translation>
    </message>
    <message>
        <source>资料页帖子</source>
        <translation>Profile page posts</translation>
    </message>
    <message>
        <source>REST 接口</source>
        <translation>REST API</translation>
    </message>
    <message>
        <source>游客查询</source>
        <translation>Guest query</translation>
    </message>
    <message>
        <source>网页查询</source>
        <translation>Web query</translation>
    </message>
    <message>
        <source>登录查询</source>
        <translation>Logged-in query</translation>
    </message>
    <message>
        <source>帖子接口</source>
        <translation>Post API</translation>
    </message>
    <message>
        <source>帖子查询</source>
        <translation>Post query</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>账号页面帖子</source>
        <translation>Account page posts</translation>
    </message>
    <message>
        <source>账号页面不可用，或页面中没有账号编号</source>
        <translation>Account page not available, or no account id in it</translation>
    </message>
    <message>
        <source>帖子页面</source>
        <translation>Post page</translation>
    </message>
    <message>
        <source>游客帖子查询</source>
        <translation>Visitor post query</translation>
    </message>
    <message>
        <source>快拍接口</source>
        <translation>Stories API</translation>
    </message>
    <message>
        <source>Reels 接口</source>
        <translation>Reels API</translation>
    </message>
    <message>
        <source>Reels 查询</source>
        <translation>Reels query</translation>
    </message>
    <message>
        <source>被标记接口</source>
        <translation>Tagged API</translation>
    </message>
    <message>
        <source>被标记查询</source>
        <translation>Tagged query</translation>
    </message>
    <message>
        <source>精选列表接口</source>
        <translation>Highlights tray API</translation>
    </message>
    <message>
        <source>精选列表查询</source>
        <translation>Highlights tray query</translation>
    </message>
    <message>
        <source>应用接口</source>
        <translation>App interface</translation>
    </message>
    <message>
        <source>快拍查询</source>
        <translation>Stories query</translation>
    </message>
    <message>
        <source>精选查询</source>
        <translation>Highlights query</translation>
    </message>
    <message>
        <source>账号资料（编号）</source>
        <translation>Account info (by id)</translation>
    </message>
    <message>
        <source>账号资料（名称）</source>
        <translation>Account info (by name)</translation>
    </message>
</context>
<context>
    <name>LoginSession</name>
    <message>
        <source>无法读取 Cookie 文件 %1：%2</source>
        <translation>Cannot read the cookies file %1: %2</translation>
    </message>
    <message>
        <source>浏览器 %1 的用户配置 %2 中没有 Instagram 的登录信息</source>
        <translation>The profile %2 of the browser %1 holds no Instagram login</translation>
    </message>
    <message>
        <source>未登录</source>
        <translation>not logged in</translation>
    </message>
    <message>
        <source>登录窗口</source>
        <translation>login window</translation>
    </message>
    <message>
        <source>浏览器 %1（%2）</source>
        <translation>browser %1 (%2)</translation>
    </message>
    <message>
        <source>Cookie 文件 %1</source>
        <translation>cookies file %1</translation>
    </message>
    <message>
        <source>%1，账号 %2</source>
        <translation>%1, account %2</translation>
    </message>
    <message>
        <source>Cookie 文件 %1 中没有 Instagram 的登录信息</source>
        <translation>The cookies file %1 holds no Instagram login</translation>
    </message>
</context>
<context>
    <name>CDlgImportLogin</name>
    <message>
        <source>从浏览器导入登录信息</source>
        <translation>Import the Login from a Browser</translation>
    </message>
    <message>
        <source>cookies.txt 文件……</source>
        <translation>cookies.txt file…</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>从哪里导入 Instagram 的登录信息：</source>
        <translation>Import the Instagram login from:</translation>
    </message>
    <message>
        <source>选择 cookies.txt 文件</source>
        <translation>Choose a cookies.txt file</translation>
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
    <name>Naming</name>
    <message>
        <source>已获取到%1张图片信息</source>
        <translation>Listed %1 pictures</translation>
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
        <translation>A prefix and a suffix add the given characters before and after a picture&apos;s own file name.
For example: the picture&apos;s own file name is mirdo.jpg; with an empty prefix and the suffix _com
the picture is named mirdo_com.jpg
With the prefix www_ and the suffix _com
the picture is named www_mirdo_com.jpg
The album name&apos;s prefix and suffix work the same way.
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
    <name>ParameterCheck</name>
    <message>
        <source>参数错误：%1 须是 %2~%3 之间的整数，不能是“%4”</source>
        <translation>Invalid settings: %1 must be a whole number from %2 to %3, not “%4”</translation>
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
    <name>QueryIds</name>
    <message>
        <source>设置</source>
        <translation>setting</translation>
    </message>
    <message>
        <source>网站脚本 %1</source>
        <translation>site script %1</translation>
    </message>
    <message>
        <source>缓存 %1</source>
        <translation>cache %1</translation>
    </message>
    <message>
        <source>内置</source>
        <translation>built in</translation>
    </message>
    <message>
        <source>无可用编号</source>
        <translation>no usable id</translation>
    </message>
</context>
<context>
    <name>RunOutcome</name>
    <message>
        <source>共%1个相册，列出%2张，已下载%3张，失败%4张</source>
        <translation>Albums: %1, listed: %2, downloaded: %3, failed: %4</translation>
    </message>
    <message>
        <source>，跳过%1张（超出大小限制）</source>
        <translation>, %1 skipped (size limits)</translation>
    </message>
    <message>
        <source>已终止下载</source>
        <translation>Download stopped</translation>
    </message>
    <message>
        <source>下载结束：%1个相册未能完整获取</source>
        <translation>Download ended, albums not fully listed: %1</translation>
    </message>
    <message>
        <source>下载结束：%1张图片未能下载，%2个相册未能完整获取</source>
        <translation>Download ended, pictures not downloaded: %1, albums not fully listed: %2</translation>
    </message>
    <message>
        <source>下载结束：%1张图片未能下载</source>
        <translation>Download ended, pictures not downloaded: %1</translation>
    </message>
    <message>
        <source>下载完毕</source>
        <translation>Download complete</translation>
    </message>
    <message>
        <source>以下相册未能完整获取：</source>
        <translation>These albums could not be listed in full:</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>需要登录后才能获取</source>
        <translation>Login required to get it</translation>
    </message>
    <message>
        <source>图片列表未能全部获取</source>
        <translation>The picture list is incomplete</translation>
    </message>
    <message>
        <source>未能获取图片列表</source>
        <translation>Could not get the picture list</translation>
    </message>
    <message>
        <source>，已有%1张</source>
        <translation>, %1 already there</translation>
    </message>
</context>
<context>
    <name>SafeFiles</name>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>文件不存在：%1</source>
        <translation>File not found: %1</translation>
    </message>
    <message>
        <source>不是普通文件，无法读取：%1</source>
        <translation>Not a regular file, cannot read: %1</translation>
    </message>
    <message>
        <source>文件过大（超过%1），无法读取：%2</source>
        <translation>File too large (over %1), cannot read: %2</translation>
    </message>
    <message>
        <source>无法读取文件：%1</source>
        <translation>Cannot read file: %1</translation>
    </message>
</context>
<context>
    <name>ServiceCheck</name>
    <message>
        <source>服务检查超时（%1 秒内未完成）</source>
        <translation>Service check timed out (not done within %1 s)</translation>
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
        <translation>Verdict: failing, posts were fetched but no route found the account&apos;s id.</translation>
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
    <message>
        <source>询问的主机：%1</source>
        <translation>Host asked: %1</translation>
    </message>
</context>
<context>
    <name>SourceTable</name>
    <message>
        <source>QQ空间</source>
        <translation>QQ Zone</translation>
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
        <source>新浪微博</source>
        <translation>Sina Weibo</translation>
    </message>
    <message>
        <source>又拍</source>
        <translation>Yupoo</translation>
    </message>
    <message>
        <source>淘宝</source>
        <translation>Taobao</translation>
    </message>
    <message>
        <source>美空</source>
        <translation>Moko</translation>
    </message>
    <message>
        <source>宝宝树</source>
        <translation>Babytree</translation>
    </message>
    <message>
        <source>太平洋电脑网</source>
        <translation>PConline</translation>
    </message>
    <message>
        <source>虎扑</source>
        <translation>Hupu</translation>
    </message>
    <message>
        <source>京东</source>
        <translation>JD</translation>
    </message>
    <message>
        <source>花瓣</source>
        <translation>Huaban</translation>
    </message>
    <message>
        <source>QQ空间相册</source>
        <translation>QQ Zone albums</translation>
    </message>
    <message>
        <source>QQ群相册</source>
        <translation>QQ group albums</translation>
    </message>
    <message>
        <source>腾讯微博相册</source>
        <translation>Tencent Weibo albums</translation>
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
<context>
    <name>StartupFolders</name>
    <message>
        <source>设置文件夹的路径过长（超过%1个字符）：%2</source>
        <translation>Settings folder path too long (over %1 characters): %2</translation>
    </message>
    <message>
        <source>设置文件夹不存在：%1</source>
        <translation>Settings folder does not exist: %1</translation>
    </message>
    <message>
        <source>找不到用户数据文件夹</source>
        <translation>User data folder not found</translation>
    </message>
    <message>
        <source>无法创建设置文件夹 %1</source>
        <translation>Cannot create the settings folder %1</translation>
    </message>
    <message>
        <source>设置文件夹 %1 不可写入</source>
        <translation>Settings folder %1 is not writable</translation>
    </message>
</context>
<context>
    <name>TransferLimits</name>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
</context>
<context>
    <name>UpdateCheck</name>
    <message>
        <source>版本号：%1</source>
        <translation>Version: %1</translation>
    </message>
</context>
</TS>
