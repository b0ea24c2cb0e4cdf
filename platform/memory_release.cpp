#include "platform/memory_release.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace lumetrix {

void release_free_memory()
{
#if defined(__GLIBC__)
    // glibc keeps freed chunks below the top of each arena mapped; a chart of
    // millions of rows leaves hundreds of MB there after it is freed.
    malloc_trim(0);
#endif
}

}  // namespace lumetrix
