<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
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
        <source>登录已过期，请重新登录</source>
        <translation>Session expired, please log in again</translation>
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
</context>
<context>
    <name>CInstagramApiReader</name>
    <message>
        <source>答复的格式无法识别</source>
        <translation>Answer format not recognised</translation>
    </message>
    <message>
        <source>没有账号编号</source>
        <translation>No account id</translation>
    </message>
    <message>
        <source>请求过于频繁，%1秒后重试</source>
        <translation>Too many requests, retrying in %1 s</translation>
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
        <source>帖子地址无效</source>
        <translation>Invalid post address</translation>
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
        <source>“%1”本次运行中已被拒绝（%2），以后不再尝试</source>
        <translation>&quot;%1&quot; was refused in this run (%2) and is not tried again</translation>
    </message>
    <message>
        <source>%1，本次运行中已被拒绝</source>
        <translation>%1, refused earlier in this run</translation>
    </message>
    <message>
        <source>Instagram 服务器出错，%1秒后重试</source>
        <translation>Instagram server error, retrying in %1 s</translation>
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
    <name>CliSettings</name>
    <message>
        <source>参数错误</source>
        <translation>Invalid parameters</translation>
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
</context>
<context>
    <name>DownloadRun</name>
    <message>
        <source>请先设置保存路径</source>
        <translation>Please set the save folder first</translation>
    </message>
    <message>
        <source>请检测设置的保存路径是否有误</source>
        <translation>Please check that the save folder is correct</translation>
    </message>
    <message>
        <source>正在下载第%1/%2个图集</source>
        <translation>Downloading album %1/%2</translation>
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
        <source>传输过慢（持续低于 1 KB/秒）</source>
        <translation>Transfer too slow (below 1 KB/s for too long)</translation>
    </message>
    <message>
        <source>服务器返回的文件不完整，已放弃</source>
        <translation>The server returned an incomplete file, given up</translation>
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
        <source>（命令行中可用 --cookies 文件 载入浏览器导出的 cookies.txt 登录）</source>
        <translation>(On the command line, --cookies FILE loads a cookies.txt exported from a browser to log in.)</translation>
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
        <source>页面中没有账号编号</source>
        <translation>No account id in the page</translation>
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
</context>
<context>
    <name>Naming</name>
    <message>
        <source>已获取到%1张图片信息</source>
        <translation>Listed %1 pictures</translation>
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
