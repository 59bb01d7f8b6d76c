// Decoding a gzip- or deflate-encoded body piece by piece as it arrives, so a
// file body is stored as it was meant to be, never as the compressed bytes.
#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class CStreamInflater {
public:
    // Takes decoded bytes; false stops the decoding (the sink refused them).
    using Sink = std::function<bool(const char* data, qsizetype size)>;

    CStreamInflater();
    ~CStreamInflater();
    CStreamInflater(const CStreamInflater&) = delete;
    CStreamInflater& operator=(const CStreamInflater&) = delete;

    // Decodes the piece and hands the result to sink in bounded blocks. False
    // when the stream is damaged, goes on after its end, or the sink refused.
    bool Feed(const char* data, qsizetype size, const Sink& sink);
    // Whether the stream reached its proper end.
    bool Ended() const { return m_ended; }

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    bool m_ended = false;
};
