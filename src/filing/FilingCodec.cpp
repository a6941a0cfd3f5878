#include "filing/FilingCodec.h"

QByteArray FilingCodec::EnmascaroRegistro(QByteArray record) {
    char* byte = record.data();
    for (qsizetype i = 0; i < record.size(); ++i) {
        // i counts from 0, so an even i is an odd position.
        const unsigned char mask = i % 2 == 0 ? OddMask : EvenMask;
        byte[i] = static_cast<char>(static_cast<unsigned char>(byte[i]) ^ mask);
    }
    return record;
}
