#pragma once

class MoveCarro;

// The four shields that stop a boss shot or beam (the hovercraft's does not), and the five that also stop
// bombs. A missing car counts as unshielded.
bool QuatroEscudos(const MoveCarro* carro);
bool CincoEscudos(const MoveCarro* carro);
