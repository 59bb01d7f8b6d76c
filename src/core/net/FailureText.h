// The words a user reads for a request that failed: its HTTP status, the
// network's reason or the certificate's, never a bare "failed".
#pragma once

#include "net/URLSource2.h"

#include <QString>

// "503 服务器暂时不可用", "404 文件不存在": every status has a text.
QString HttpStatusText(int status);

// Why the last request of source got no usable answer from the network:
// "连接被重置", "超时", "证书已过期（host）" …; host names the server for the
// certificate texts. Empty when the network gave no reason (an answer arrived).
QString NetworkFailureText(const CURLSource2& source, const QString& host);

// A redirect that was not followed because it led to no web address
// (file://, ftp:// …), naming where it led.
QString RefusedRedirectText(const QString& target);

// The reason for any failure of the last request that is not about its
// content: a refused redirect (naming its target), a file that could not be
// written, the status, or the network's reason. Never empty after a failure.
QString RequestFailureText(const CURLSource2& source, const QString& host);
