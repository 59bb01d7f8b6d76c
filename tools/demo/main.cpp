// kestrel-demo-server: a local stand-in for the Instagram web and photo hosts,
// so that Kestrel can be shown and tested end to end without the internet.
//
//   kestrel-demo-server [--port N] [--account NAME] [--pictures N]
//                       [--page-size N] [--seed N] [--picture-kb N]
//                       [--picture-kb-max N] [--picture-base URL]
//                       [--page-delay-ms N] [--service NAME] [--refuse-all]
//                       [--variant NAME] [--throttle N] [--quiet] [--log-times]
//
// Defaults: port 0 (any free port), account kestrel_demo, 36 pictures, 12 items
// per page, seed 1, 40 KB on average. It listens on 127.0.0.1 only, prints
// exactly one line "listening on http://127.0.0.1:PORT" to standard output once
// it accepts connections, logs "METHOD TARGET STATUS" lines to standard error
// unless --quiet, and exits with status 0 on SIGINT or SIGTERM.
//
// Point Kestrel at it with the extended settings 网站主机 = 图片主机 =
// 127.0.0.1:PORT and paste http://www.instagram.com/<account>.
//
// Addresses (GET and HEAD; every response closes the connection):
//   /                          index page: what this is, which address to paste
//   /<account>                 account page: HTML holding the first media page
//   /<account>/media?max_id=I  media page with the items older than I
//                              ("<media id>_1"); empty or no max_id: first page
//   /hphotos-ak-<tag>/t51.2885-15/[s150x150/|s320x320/]<media id>.jpg
//                              a picture, at the address the program rewrites to
//                              (the form without "ak-" is served too)
//   /cover/<account>.jpg       a cover picture for previews
//   /api/v1/users/web_profile_info/?username=<account>
//                              the web API's account lookup (user id 1)
//   /api/v1/feed/user/1/?count=12&max_id=I
//                              a web API feed page: the items older than I, one
//                              page of them; the picture addresses start with
//                              --picture-base (default this server over http)
//                              and carry a signature query. Both API answers
//                              are held back --page-delay-ms.
// Anything else, including another account, is a 404 HTML page. The answers'
// shapes are the files of tests/data/api, built in as resources.
//
// --service late-2026 plays the service as it answered in late 2026 instead of
// the pages and the web API above (tests/data/api/late-2026, described in
// tools/demo/README.md), or nov-2026 as it answered in November 2026;
// pictures and the cover stay. --variant NAME adds a set's answers of that
// variant (repeatable). --refuse-all switches
// every listing route to a refusal, --throttle N answers the first N requests
// of every route with 429. POSTs are logged with their doc_id after the status.
//
// Pages are gzip-compressed when Accept-Encoding allows gzip; every response has a
// Content-Length.
//
// Media page layout, one item (whitespace added here only):
//   {"status":"ok","items":[
//     {"caption":{"created_time":"1420070400","text":"\u65e5\u843d \/ sunset?",
//                 "from":{"username":..,"profile_picture":..,"id":"1",..},"id":".."},
//      "images":{"low_resolution":{"url":"http:\/\/photos.example.com\/hphotos-xaf1\/
//                                         t51.2885-15\/s320x320\/<media id>.jpg",
//                                  "width":320,"height":320},
//                "thumbnail":{..s150x150..},
//                "standard_resolution":{"url":"http:\/\/photos.example.com\/
//                                  hphotos-xaf1\/t51.2885-15\/<media id>.jpg",..}},
//      "created_time":"..","likes":{..},"comments":{..},"user_has_liked":false,
//      "code":"..","location":null,"type":"image","id":"<media id>_1","user":{..}},
//     ...],"more_available":true}
// The caption comes first in every item, "url" first in every picture block, and
// "type" is followed directly by the item's id: readers cut items at
// `caption"`, and take the first `id":"` after `type":"` as the paging id.
// Texts are ASCII only (\uXXXX escapes, "\/" for slashes). One item has
// "caption":null, one an empty text. The page after the last item is
// {"status":"ok","items":[],"more_available":false}.
//
// Pictures are drawn when first asked for (gradients, shapes and the item's
// number in segment digits). Full pictures are exactly 50, 75, 100, 125 and
// 150 % of --picture-kb in turn (never below 2 KB), padded with JPEG comment
// segments; the same seed always gives the same bytes.

#include "DemoOptions.h"
#include "DemoServer.h"
#include "DemoSite.h"
#include "StopSignals.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestrel-demo-server"));

    ST_DEMOOPTIONS options;
    QString message;
    switch (ParseDemoOptions(QCoreApplication::arguments(), options, message)) {
    case DemoCommand::ShowHelp:
        std::fputs(qPrintable(message), stdout);
        return 0;
    case DemoCommand::Fail:
        std::fprintf(stderr, "kestrel-demo-server: %s\n", qPrintable(message));
        return 2;
    case DemoCommand::Run:
        break;
    }

    // A client that hangs up early must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
    if (!QuitOnStopSignals(application)) {
        std::fprintf(stderr, "kestrel-demo-server: cannot watch stop signals\n");
        return 1;
    }

    CDemoSite site(options);
    CDemoServer server(site, options.quiet, options.logTimes);
    if (!server.Listen(options.port, message)) {
        std::fprintf(stderr, "kestrel-demo-server: cannot listen on 127.0.0.1:%u: %s\n",
                     unsigned(options.port), qPrintable(message));
        return 1;
    }
    if (!site.Start(server.Port(), message)) {
        std::fprintf(stderr, "kestrel-demo-server: %s\n", qPrintable(message));
        return 2;
    }

    std::printf("listening on http://127.0.0.1:%u\n", unsigned(server.Port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
