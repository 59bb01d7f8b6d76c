// The libcurl multi handle that drives every transfer of the calling thread.
// It outlives single requests so that their connections, DNS answers and the
// handle's own wake-up sockets are set up once per thread, not per request: a
// picture worker that fetches hundreds of files from one host keeps its
// connection open between them when the server allows it.
#pragma once

#include <curl/curl.h>

// Never null once libcurl is ready; null only when libcurl has no memory for it.
// The handle belongs to the calling thread and is cleaned up when the thread ends.
CURLM* ThisThreadsMulti();
