// The bare GL side of the drawing benches: one vertex array of a box mesh (position and normal per vertex)
// and its per-instance offsets, uploaded once; the offsets buffer is re-sent by the caller each frame.
#pragma once

#include <epoxy/gl.h>

#include <ctime>
#include <vector>

// CPU time of the whole process (every thread: the program's and the GL driver's rasteriser threads), in
// ms. On a loaded machine wall time per frame moves by a third from run to run; the CPU a frame costs
// moves much less, so the drawing benches report both ("cpu_ms" per frame).
inline double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

struct BareBoxes {
    GLuint vao = 0;
    GLuint vbo[3] = {0, 0, 0};  // vertices, instance offsets, indices
    GLuint offsets() const { return vbo[1]; }
};

// `verts` holds 6 floats a vertex (position, normal), `offsets` 3 floats an instance (attribute 2).
inline BareBoxes UploadBareBoxes(const std::vector<float>& verts, const std::vector<float>& offsets,
                                 const std::vector<unsigned>& idx) {
    BareBoxes b;
    glGenVertexArrays(1, &b.vao);
    glBindVertexArray(b.vao);
    glGenBuffers(3, b.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo[0]);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * 4, verts.data(), GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo[1]);
    glBufferData(GL_ARRAY_BUFFER, offsets.size() * 4, offsets.data(), GL_DYNAMIC_DRAW);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 12, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribDivisor(2, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.vbo[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
    return b;
}

inline void DeleteBareBoxes(BareBoxes& b) {
    glDeleteBuffers(3, b.vbo);
    glDeleteVertexArrays(1, &b.vao);
}
