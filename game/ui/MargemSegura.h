#pragma once

// The screen's unsafe margins (notches, rounded corners, gesture bars), in device pixels, whole.
class MargemSegura {
  public:
    // Screen height minus the safe area's top edge.
    static int Topo();
    // The safe area's bottom edge.
    static int Baixo();
};
