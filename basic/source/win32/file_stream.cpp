/*
 * Turns the file's success flag and byte count into the one count a stream returns; a failed call
 * gives 0.
 */
#include "basic/source/win32/file_stream.h"

uint32_t cFileStream::Read(void* buffer, uint32_t n)
{
    uint32_t got = 0;
    return mFile.Read(buffer, n, &got) ? got : 0;
}

uint32_t cFileStream::Write(const void* buffer, uint32_t n)
{
    uint32_t written = 0;
    return mFile.Write(buffer, n, &written) ? written : 0;
}
