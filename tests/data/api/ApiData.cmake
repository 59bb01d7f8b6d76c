# The answer files of tests/data/api, built into kestrel_apidata as the
# resources :/apidata/<file>. A new file is listed here once, and the tests and
# the demo server both have it.
set(KESTREL_API_DATA_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KESTREL_API_DATA_FILES
    common/item.json
    common/api-item.json
    common/api-user.json
    common/feed-page.json
    common/timeline-page.json
    common/not-found.json
    common/please-wait.json
    common/feedback-required.json
    common/rate-limited.json
    common/execution-error.json
    common/forbidden.html
    common/page-not-found.html
    web-api/index.json
    web-api/profile.json
    late-2026/index.json
    late-2026/home.html
    late-2026/login.html
    late-2026/account-page.html
    late-2026/topsearch.json
    late-2026/shortcode-info.json
    late-2026/timeline-none.json
    public-account/index.json
    public-account/profile.json
    public-account/page1.json
    public-account/page2.json
    public-account/page3.json
    legacy/media-page.json
    legacy/media-user.json
)
