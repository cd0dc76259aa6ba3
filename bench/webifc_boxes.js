// Prints, for each IFC file given, the world-frame bounding box and the triangle count of
// every product that web-ifc finds geometry for, as one JSON line per file:
//   {"file":..,"products":[[xmin,ymin,zmin,xmax,ymax,zmax,triangles],..]}
// With --volumes first, the volume web-ifc's meshes enclose for every such product instead:
//   {"file":..,"products":[{"id":..,"type":..,"name":..,"volume":..,"closed":..,"triangles":..},..]}
// The volume is the signed volume of the world-frame triangles (positive for outward normals),
// in metres cubed; closed tells whether every triangle edge is shared by exactly two
// triangles (once in each direction) once coincident vertices (within 1e-6 of the size of
// each placed geometry) are merged.
// Run with NODE_PATH pointing at a node_modules folder that holds web-ifc.
const WebIFC = require('web-ifc');
const fs = require('fs');

function nameOf(api, id, expressID) {
  try {
    const line = api.GetLine(id, expressID);
    return line && line.Name && line.Name.value !== undefined ? String(line.Name.value) : '';
  } catch (e) {
    return '';
  }
}

// Calls visit(world, indices) for every placed geometry of mesh: its vertices in the world
// frame ([x, y, z] each) and its triangles' vertex indices; the geometry is freed after.
function forEachPlaced(api, id, mesh, visit) {
  const placed = mesh.geometries;
  for (let g = 0; g < placed.size(); ++g) {
    const p = placed.get(g);
    const geometry = api.GetGeometry(id, p.geometryExpressID);
    const vertices = api.GetVertexArray(geometry.GetVertexData(), geometry.GetVertexDataSize());
    const indices = api.GetIndexArray(geometry.GetIndexData(), geometry.GetIndexDataSize());
    const m = p.flatTransformation;
    const world = [];
    for (let v = 0; v + 5 < vertices.length; v += 6) {
      const x = vertices[v], y = vertices[v + 1], z = vertices[v + 2];
      world.push([m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                  m[2] * x + m[6] * y + m[10] * z + m[14]]);
    }
    visit(world, indices);
    geometry.delete();
  }
}

(async () => {
  const api = new WebIFC.IfcAPI();
  await api.Init();
  const volumes = process.argv[2] === '--volumes';
  for (const path of process.argv.slice(volumes ? 3 : 2)) {
    const id = api.OpenModel(new Uint8Array(fs.readFileSync(path)));
    const products = [];
    api.StreamAllMeshes(id, (mesh) => {
      if (volumes) {
        let volume = 0;
        let triangles = 0;
        let closed = true;
        forEachPlaced(api, id, mesh, (world, indices) => {
          // Closedness per placed geometry, on vertices merged by a grid of 1e-5 of its size.
          let size = 0;
          for (const w of world) size = Math.max(size, Math.abs(w[0]), Math.abs(w[1]), Math.abs(w[2]));
          const cell = Math.max(size, 1e-9) * 1e-6;
          const key = (w) => w.map((c) => Math.round(c / cell)).join(',');
          const ids = new Map();
          const merged = world.map((w) => { const k = key(w); if (!ids.has(k)) ids.set(k, ids.size); return ids.get(k); });
          const edges = new Map();
          for (let t = 0; t + 2 < indices.length; t += 3) {
            const a = world[indices[t]], b = world[indices[t + 1]], c = world[indices[t + 2]];
            volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0])
                       + a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
            const q = [merged[indices[t]], merged[indices[t + 1]], merged[indices[t + 2]]];
            if (q[0] === q[1] || q[1] === q[2] || q[0] === q[2]) continue;
            for (let k = 0; k < 3; ++k) {
              const i = q[k], j = q[(k + 1) % 3];
              const e = i < j ? i + ',' + j : j + ',' + i;
              edges.set(e, (edges.get(e) || 0) + (i < j ? 1 : 1000));
            }
          }
          for (const n of edges.values()) {
            if (n !== 1001) { closed = false; break; }
          }
          triangles += indices.length / 3;
        });
        if (triangles > 0) {
          let type = '';
          try { type = api.GetNameFromTypeCode(api.GetLineType(id, mesh.expressID)); } catch (e) { type = ''; }
          products.push({id: mesh.expressID, type: type, name: nameOf(api, id, mesh.expressID),
                         volume: volume, closed: closed, triangles: triangles});
        }
        return;
      }
      const box = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity, 0];
      forEachPlaced(api, id, mesh, (world, indices) => {
        for (const w of world) {
          for (let k = 0; k < 3; ++k) {
            box[k] = Math.min(box[k], w[k]);
            box[k + 3] = Math.max(box[k + 3], w[k]);
          }
        }
        box[6] += indices.length / 3;
      });
      if (box[6] > 0) {
        products.push(box);
      }
    });
    console.log(JSON.stringify({file: path, products: products}));
    api.CloseModel(id);
  }
})();
