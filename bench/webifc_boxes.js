// Prints, for each IFC file given, the world-frame bounding box and the triangle count of
// every product that web-ifc finds geometry for, as one JSON line per file:
//   {"file":..,"products":[[xmin,ymin,zmin,xmax,ymax,zmax,triangles],..]}
// Run with NODE_PATH pointing at a node_modules folder that holds web-ifc.
const WebIFC = require('web-ifc');
const fs = require('fs');

(async () => {
  const api = new WebIFC.IfcAPI();
  await api.Init();
  for (const path of process.argv.slice(2)) {
    const id = api.OpenModel(new Uint8Array(fs.readFileSync(path)));
    const products = [];
    api.StreamAllMeshes(id, (mesh) => {
      const box = [Infinity, Infinity, Infinity, -Infinity, -Infinity, -Infinity, 0];
      const placed = mesh.geometries;
      for (let g = 0; g < placed.size(); ++g) {
        const p = placed.get(g);
        const geometry = api.GetGeometry(id, p.geometryExpressID);
        const vertices = api.GetVertexArray(geometry.GetVertexData(), geometry.GetVertexDataSize());
        const indices = api.GetIndexArray(geometry.GetIndexData(), geometry.GetIndexDataSize());
        const m = p.flatTransformation;
        for (let v = 0; v + 5 < vertices.length; v += 6) {
          const x = vertices[v], y = vertices[v + 1], z = vertices[v + 2];
          const w = [m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                     m[2] * x + m[6] * y + m[10] * z + m[14]];
          for (let k = 0; k < 3; ++k) {
            box[k] = Math.min(box[k], w[k]);
            box[k + 3] = Math.max(box[k + 3], w[k]);
          }
        }
        box[6] += indices.length / 3;
        geometry.delete();
      }
      if (box[6] > 0) {
        products.push(box);
      }
    });
    console.log(JSON.stringify({file: path, products: products}));
    api.CloseModel(id);
  }
})();
