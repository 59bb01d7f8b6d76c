// The libcurl handles that carry every transfer of the calling thread. They
// outlive single requests so that connections, DNS answers, buffers and the
// multi handle's wake-up sockets are set up once per thread, not per request:
// a picture worker that fetches hundreds of files from one host keeps its
// connection open between them when the server allows it.
#pragma once

#include <curl/curl.h>

struct ST_CURLHANDLES {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
};

// Both null only when libcurl has no memory for them. The easy handle comes
// with every option at its default and no cookies, so nothing of the thread's
// previous request carries over; it must be out of the multi handle again
// before the thread's next call. The handles belong to the calling thread and
// are cleaned up when it ends.
ST_CURLHANDLES TakeThreadHandles();
