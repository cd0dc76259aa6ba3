// node webifc_product_boxes.js WEB_IFC_DIR FILE...
// Opens each file with web-ifc and prints one JSON line per file: the world-frame box of
// every product with geometry ([xmin, ymin, zmin, xmax, ymax, zmax], by express id), the
// overall box and the number of triangles.
const path = require('path');
const WebIFC = require(path.join(process.argv[2], 'node_modules', 'web-ifc'));
const fs = require('fs');

(async () => {
  const api = new WebIFC.IfcAPI();
  await api.Init();
  for (const file of process.argv.slice(3)) {
    const id = api.OpenModel(new Uint8Array(fs.readFileSync(file)));
    const boxes = {};
    let triangles = 0;
    const all = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity];
    api.StreamAllMeshes(id, (mesh) => {
      const box = boxes[mesh.expressID] || [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity];
      for (let g = 0; g < mesh.geometries.size(); ++g) {
        const placed = mesh.geometries.get(g);
        const m = placed.flatTransformation; // column-major 4x4
        const geometry = api.GetGeometry(id, placed.geometryExpressID);
        const vertices = api.GetVertexArray(geometry.GetVertexData(), geometry.GetVertexDataSize());
        const indices = api.GetIndexArray(geometry.GetIndexData(), geometry.GetIndexDataSize());
        triangles += indices.length / 3;
        for (let v = 0; v + 5 < vertices.length; v += 6) {
          const x = vertices[v], y = vertices[v + 1], z = vertices[v + 2];
          const p = [m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                     m[2] * x + m[6] * y + m[10] * z + m[14]];
          for (let k = 0; k < 3; ++k) {
            box[k] = Math.min(box[k], p[k]);
            box[k + 3] = Math.max(box[k + 3], p[k]);
            all[k] = Math.min(all[k], p[k]);
            all[k + 3] = Math.max(all[k + 3], p[k]);
          }
        }
        geometry.delete();
      }
      if (box[0] <= box[3]) {
        boxes[mesh.expressID] = box;
      }
    });
    console.log(JSON.stringify({file: file, products: Object.keys(boxes).length, triangles: triangles,
                                overall: all, boxes: Object.values(boxes)}));
    api.CloseModel(id);
  }
})();
