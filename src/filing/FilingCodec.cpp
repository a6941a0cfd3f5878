#include "filing/FilingCodec.h"

QByteArray FilingCodec::EnmascaroRegistro(QByteArray registro) {
    char* byte = registro.data();
    for (qsizetype i = 0; i < registro.size(); ++i) {
        // i counts from 0, so an even i is an odd position.
        const unsigned char mascara = i % 2 == 0 ? MascaraImpar : MascaraPar;
        byte[i] = static_cast<char>(static_cast<unsigned char>(byte[i]) ^ mascara);
    }
    return registro;
}
