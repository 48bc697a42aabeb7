// Writes the benchmarks' made-up station into a directory: make_station_record DIR [ROWS].

#include "station_record.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make_station_record DIR [ROWS]\n";
        return 2;
    }
    bench_station::WriteStation(argv[1], argc == 3 ? std::stoll(argv[2]) : 1'000'000);
    return 0;
}
