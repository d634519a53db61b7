// A file's bytes as a device that counts the reads made of it and the bytes
// they gave: what reading costs, measured without a clock.
#pragma once

#include <QBuffer>
#include <cstdint>
#include <utility>

namespace dw {

class CountedReads : public QBuffer {
public:
    explicit CountedReads(QByteArray bytes) {
        setData(std::move(bytes));
        open(QIODevice::ReadOnly);  // a buffer is never buffered again: each read is counted
    }

    int reads = 0;
    int64_t bytes = 0;

protected:
    qint64 readData(char* data, qint64 most) override {
        ++reads;
        const qint64 got = QBuffer::readData(data, most);
        if (got > 0) bytes += got;
        return got;
    }
};

}  // namespace dw
