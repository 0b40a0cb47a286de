// The main of the benches that are Google Benchmark cases alone (bench/gbench.h).
#include "bench/gbench.h"

int main(int argc, char** argv)
{
    return RunGoogleBenchmarks(argc, argv);
}
